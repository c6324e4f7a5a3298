DIM y AS LONG
FUNCTION one AS LONG
  one = 1
END FUNCTION
SUB twice(v AS LONG, BYREF n AS LONG)
  v = n
END SUB
SUB run
  CALL twice(1, y)
  CALL twice(1, y + 1)
END SUB
