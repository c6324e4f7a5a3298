DIM y AS LONG
SUB inc(BYREF n AS LONG)
  n = n + 1
END SUB
y = 1
CALL inc(5)
