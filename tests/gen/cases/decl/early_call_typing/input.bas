' Calls written before their FUNCTION's definition are typed by it.
DIM f AS DOUBLE
DIM i AS INT
f = later(2)
i = later(1)
PRINT later(1)
PRINT later(1) + 1, i + later(3)
f = half()
f = half + 1
IF later(1) > 0.5 THEN i = 1
i = count(1)
FUNCTION later(a AS INT) AS DOUBLE
  later = a / 4
END FUNCTION
FUNCTION half AS DOUBLE
  half = 0.5
END FUNCTION
FUNCTION count(n AS INT) AS INT
  count = n
END FUNCTION
' After the definition, as before.
f = later(5)
i = later(5)
