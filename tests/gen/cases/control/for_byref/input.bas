DIM x AS INT
SUB count(BYREF n AS INT, m AS INT)
  FOR n = 1 TO m
    x = n
  NEXT
  FOR m = m TO 1 STEP -1
  NEXT
END SUB
