' FUNCTION and SUB with value, BYREF and array parameters, recursion, and
' calls written before their definition.
DIM total AS INT
DIM arr[5] AS INT
DIM f AS DOUBLE
DIM i AS INT
total = twice(21)
PRINT total
f = half(3)
PRINT f
i = half(5)
PRINT i
PRINT area(3)
CALL bump(total, 8)
PRINT total
FOR i = 0 TO 4
  arr[i] = i * i
NEXT
PRINT sum(arr, 5)
PRINT fact(6)
CALL scale(f)
PRINT f
FUNCTION twice(n AS INT) AS INT
  twice = n * 2
END FUNCTION
FUNCTION half(x AS INT) AS DOUBLE
  half = x / 2.0
END FUNCTION
FUNCTION area(r AS DOUBLE) AS DOUBLE
  area = r * r
END FUNCTION
SUB bump(BYREF v AS INT, amount AS INT)
  v = v + amount
END SUB
FUNCTION sum(a[] AS INT, n AS INT) AS INT
  DIM k AS INT
  sum = 0
  FOR k = 0 TO n - 1
    sum = sum + a[k]
  NEXT
END FUNCTION
FUNCTION fact(n AS INT) AS INT
  IF n <= 1 THEN
    fact = 1
  ELSE
    fact = n * fact(n - 1)
  END IF
END FUNCTION
SUB scale(BYREF d AS DOUBLE)
  d = d * 2
END SUB
