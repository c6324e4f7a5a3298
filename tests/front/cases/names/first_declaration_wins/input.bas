DIM n AS INT
DIM n AS DOUBLE
SUB locals
  DIM k AS DOUBLE
  DIM k AS INT
  k = k + 1
END SUB
SUB params(k AS DOUBLE, k AS INT)
  k = k + 1
END SUB
FUNCTION half(half AS INT) AS DOUBLE
  DIM half AS INT
  half = 1
END FUNCTION
n = 1.5
