DIM m[3,10] AS CHAR
PRINTXY 5, 6, m[0], m
PRINT "not reached"
