' Each pair of number datatypes in arithmetic, and assignment between them.
DIM c AS CHAR
DIM i AS INT
DIM l AS LONG
DIM f AS DOUBLE
c = 3
i = 40
l = 5000
f = 1.5
PRINT c + i, " ", c * l, " ", c + f, " ", i + l, " ", i * f, " ", l / f
f = c
PRINT f
f = l / 1000
PRINT f
l = f * 2
PRINT l
c = i + 1
PRINT c + 0
i = l * 3
PRINT i
