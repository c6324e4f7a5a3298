' FOR converts start, limit and step to its variable's datatype.
DIM f AS DOUBLE
DIM l AS LONG
DIM c AS CHAR
DIM i AS INT
FOR f = 0 TO 1 STEP 0.25
NEXT
FOR f = 3 TO 1 STEP -1
NEXT
FOR f = 0.5 TO 2
NEXT
FOR l = 1 TO 10 STEP 2
NEXT
FOR c = 1 TO 3
NEXT
FOR i = 1 TO f STEP f
NEXT
FOR k = 0.5 TO 2.5
NEXT
SUB s(BYREF d AS DOUBLE)
  FOR d = 1 TO 2
  NEXT
END SUB
