' Heat diffusion on a 64 by 64 grid of DOUBLE: the top edge is held at
' 100, the other edges at 0, and every pass each inner cell becomes the
' mean of its four neighbours, twice (from u into v, then back). After
' 10000 passes the grid's sum divided by 64 is printed as the checksum.
' bench/programs/heat.c is the same algorithm in C with doubles.
DIM u[64, 64] AS DOUBLE
DIM v[64, 64] AS DOUBLE
DIM i AS INT
DIM j AS INT
DIM pass AS INT
DIM row AS DOUBLE
DIM sum AS DOUBLE

FOR j = 0 TO 63
  u[0, j] = 100
  v[0, j] = 100
NEXT

FOR pass = 1 TO 10000
  FOR i = 1 TO 62
    FOR j = 1 TO 62
      v[i, j] = 0.25 * (u[i - 1, j] + u[i + 1, j] + u[i, j - 1] + u[i, j + 1])
    NEXT
  NEXT
  FOR i = 1 TO 62
    FOR j = 1 TO 62
      u[i, j] = 0.25 * (v[i - 1, j] + v[i + 1, j] + v[i, j - 1] + v[i, j + 1])
    NEXT
  NEXT
NEXT

sum = 0
FOR i = 0 TO 63
  row = 0
  FOR j = 0 TO 63
    row = row + u[i, j]
  NEXT
  sum = sum + row / 64
NEXT
PRINT "checksum ", sum
