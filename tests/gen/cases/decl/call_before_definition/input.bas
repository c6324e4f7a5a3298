DIM f AS DOUBLE
f = later(1)
SUB first
  f = f
END SUB
FUNCTION later(a AS INT) AS DOUBLE
  later = a
END FUNCTION
f = later(2)
