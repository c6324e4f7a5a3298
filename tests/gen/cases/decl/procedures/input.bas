DIM y AS LONG
DIM s[8] AS CHAR
DIM r AS INT
FUNCTION add(a AS INT, BYREF b AS LONG, c[] AS CHAR) AS INT
  add = a
  IF a < 0 THEN EXIT FUNCTION
  b = b + a
  IF b > 9 THEN EXIT SUB
  add = c[0]
END FUNCTION
SUB tick
  r = r + 1
  EXIT FUNCTION
END SUB
SUB half(BYVAL q AS DOUBLE)
  r = q
END FUNCTION
SUB nothing()
  tick
END SUB
r = add(1, y, s)
CALL add(1, y, s)
tick
CALL nothing
