' PRINT of every kind of item, PRINT alone, and SPRINT into a string.
DIM s[40] AS CHAR
DIM c AS CHAR
DIM l AS LONG
c = 90
l = -5000000
PRINT "text", " ", \!\, c, " ", 12, " ", l, " ", 0.5
PRINT
SPRINT s, "v=", 12, " f=", 1.25, " c=", c
PRINT s
PRINT (s), " ", LEN(s)
