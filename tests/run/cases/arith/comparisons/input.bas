' Comparisons with a DOUBLE operand compare DOUBLE values; AND, OR and NOT
' take a value's truth as it is.
DIM f AS DOUBLE
DIM g AS DOUBLE
DIM i AS INT
f = 0.5
g = 0.7
IF f < g THEN PRINT "0.5 < 0.7"
IF g > f THEN PRINT "0.7 > 0.5"
IF 0.7 > 0.5 THEN PRINT "literals"
IF f <> g THEN PRINT "differ"
IF f = 0.5 THEN PRINT "equal"
IF f >= g THEN PRINT "wrong"
i = 1
IF i > f THEN PRINT "1 > 0.5"
IF i = 1.0 THEN PRINT "1 = 1.0"
IF i <= 0.99 THEN PRINT "wrong"
IF f AND g THEN PRINT "both"
f = 0
IF NOT f THEN PRINT "not 0"
IF f OR g THEN PRINT "either"
i = 0.5 > 0.25
PRINT i
i = 2 < 3
PRINT i, i = 1
