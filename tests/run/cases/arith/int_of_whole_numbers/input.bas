' INT of a whole number is that number; of a DOUBLE the largest whole
' number not above it.
DIM l AS LONG
DIM c AS CHAR
l = 100000
c = \A\
PRINT INT(40000)
PRINT INT(-100000)
PRINT INT(l * 3)
PRINT INT(c)
PRINT INT(2.7), " ", INT(-2.5)
PRINT 3000000000, " ", 2147483647 + 0
