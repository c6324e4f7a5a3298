FUNCTION sq(x AS INT) AS INT
  DIM y AS INT
  sq = x * x
  y = sq
  y = sq(3)
END FUNCTION
FUNCTION half AS DOUBLE
  half = 1
  IF half > 2 THEN half = half / 2
END FUNCTION
