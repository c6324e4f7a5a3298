DIM c AS CHAR
DIM n AS INT
DIM l AS LONG
DIM f AS DOUBLE
DIM s[20] AS CHAR
DIM m[3,10] AS CHAR
PRINT "Hello"   ' string literal
PRINT \x\       ' char literal
PRINT c         ' char variable
PRINT n         ' int variable
PRINT 42        ' int literal
PRINT l         ' long variable
PRINT f         ' fixed variable
PRINT 2.5       ' fixed literal
PRINT s         ' whole string
PRINT s[3]      ' one element of a string
PRINT m[1]      ' one row of a 2-D char array
PRINT m[1,2]    ' one element of a 2-D char array
PRINT n, n      ' adjacent specifiers
PRINT
PRINT "n=", n, " f=", f, \;\, l, s
