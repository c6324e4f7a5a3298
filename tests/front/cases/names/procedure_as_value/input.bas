FUNCTION getcount AS INT
  getcount = 7
END FUNCTION
DIM y AS INT
DIM f AS DOUBLE
SUB user
  y = getcount
END SUB
y = getcount
y = getcount + 1
f = later()
f = later
FUNCTION later AS DOUBLE
  later = 1
END FUNCTION
f = later
