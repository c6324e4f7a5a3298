DIM n AS INT
SUB loc
  DIM n AS LONG
  PRINT n
END SUB
SUB locfixed
  DIM n AS DOUBLE
  n = n + 1
END SUB
SUB par(n AS CHAR)
  PRINT n
END SUB
SUB parfixed(n AS DOUBLE)
  n = n + 1
END SUB
SUB other
  n = 1.5
  PRINT n
END SUB
n = 1.5
PRINT n
