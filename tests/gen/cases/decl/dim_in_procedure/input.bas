DIM n AS INT
SUB fill(k AS INT)
  n = k
  DIM buf[k] AS CHAR
  IF k > 1 THEN
    DIM t AS LONG
    t = k
  END IF
  FOR i = 1 TO k
    buf[i] = 0
  NEXT
END SUB
DIM late AS INT
late = 1
CALL fill(5)
