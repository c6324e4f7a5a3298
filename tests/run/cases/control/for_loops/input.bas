' FOR over INT, LONG and DOUBLE: the passes and the variable's final value.
DIM i AS INT
DIM l AS LONG
DIM f AS DOUBLE
DIM n AS INT
n = 0
FOR i = 1 TO 10 STEP 3
  n = n + 1
NEXT
PRINT n, " ", i
n = 0
FOR i = 10 TO 1 STEP -4
  n = n + 1
NEXT
PRINT n, " ", i
n = 0
FOR i = 5 TO 1
  n = n + 1
NEXT
PRINT n, " ", i
n = 0
FOR l = 100000 TO 300000 STEP 100000
  n = n + 1
NEXT
PRINT n, " ", l
n = 0
FOR f = 0 TO 1 STEP 0.25
  n = n + 1
NEXT
PRINT n, " ", f
n = 0
FOR f = 1 TO 0 STEP -0.5
  n = n + 1
NEXT
PRINT n, " ", f
n = 0
FOR f = 0.5 TO 3
  n = n + 1
NEXT
PRINT n, " ", f
n = 0
FOR i = 1 TO 3
  FOR j = 1 TO i
    n = n + 1
  NEXT
NEXT
PRINT n, " ", j
n = 0
FOR i = 1 TO 100
  IF i = 5 THEN EXIT FOR
  n = n + i
NEXT
PRINT n, " ", i
