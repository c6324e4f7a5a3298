DIM total AS INT
total = 1 +
PRINT missing
FUNCTION twice(n AS INT) AS INT
  IF n > THEN
    twice = n
  END IF
END FUNCTION
FOR k = 1 TO 3
NEXT k
PRINT total, other
WHILE total > 0
