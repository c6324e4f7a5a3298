' INPUT of each datatype; a number that does not parse gives 0.
DIM c AS CHAR
DIM i AS INT
DIM l AS LONG
DIM f AS DOUBLE
DIM s[8] AS CHAR
INPUT "i? ", i
INPUT "l? ", l
INPUT "f? ", f
INPUT "s? ", s
INPUT "c? ", c
PRINT i, " ", l, " ", f, " ", s, " ", c
INPUT "bad? ", i
PRINT i
