DIM y AS LONG
DIM arr[4] AS LONG
TYPE pt
  x AS LONG
END TYPE
DIM p AS pt
CALL inc(y)
SUB inc(BYREF n AS LONG)
  n = n + 1
END SUB
SUB twice(BYREF n AS LONG, v AS LONG)
  CALL inc(n)
  inc(v)
END SUB
FUNCTION total AS LONG
  CALL inc(total)
END FUNCTION
CALL inc(arr[2])
CALL inc(p.x)
CALL twice(y, 5)
