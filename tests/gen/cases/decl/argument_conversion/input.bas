DIM f AS DOUBLE
DIM i AS INT
DIM c AS CHAR
DIM l AS LONG
f = area(2)
FUNCTION area(r AS DOUBLE) AS DOUBLE
  area = r
END FUNCTION
FUNCTION half(v AS INT, w AS LONG) AS INT
  half = v
END FUNCTION
SUB bump(BYREF d AS INT, k AS CHAR)
  c = k
END SUB
f = area(2)
f = area(i)
f = area(c)
f = area(l)
f = area(f)
i = half(f, f)
i = half(i, l)
CALL bump(i, f)
