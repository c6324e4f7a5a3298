' Strings: assignment, comparison, MID (LEFT is MID from 1), RIGHT, LEN
' and TOKENIZE.
DIM a[20] AS CHAR
DIM b[20] AS CHAR
DIM c[20] AS CHAR
DIM d[20] AS CHAR
a = "hello"
b = a
PRINT b, " ", LEN(b)
IF a = b THEN PRINT "same"
b = "help"
IF a < b THEN PRINT "hello before help"
IF a <> b THEN PRINT "differ"
IF a > b THEN PRINT "wrong"
MID c, a, 2, 3
PRINT c
MID c, a, 3
PRINT c
RIGHT c, a, 2
PRINT c
MID c, a, 1, 2
PRINT c
TOKENIZE "red, green,blue", ", ", b, c, d
PRINT b, "/", c, "/", d
PRINT LEN("abc") + LEN(a)
