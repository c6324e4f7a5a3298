DIM x AS INT
FOR i = 1 TO 3
  FOR j = 10 TO 1 STEP -1
    x = x + j
  NEXT
  FOR j = 1 TO i
    x = x - j
  NEXT
NEXT
FOR i = 10 TO 1
NEXT
SUB s
  FOR k = 1 TO 2
  NEXT
END SUB
