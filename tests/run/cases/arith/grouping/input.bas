' Expressions compute as C groups their operators: comparisons take
' whole arithmetic operands, AND and OR whole comparisons, whatever
' mixes DOUBLE, INT and strings.
DIM f AS DOUBLE
DIM g AS DOUBLE
DIM k AS INT
DIM i AS INT
DIM s[10] AS CHAR
DIM t[10] AS CHAR
f = 1.5
g = 2.5
k = 2
IF f * 2 > g THEN PRINT "a"
IF k * 2 > g THEN PRINT "b"
IF f > g AND k > 1 THEN
  PRINT "c"
ELSE
  PRINT "not c"
END IF
IF g - f < 1.5 AND k = 2 THEN PRINT "d"
IF f + 1 >= g OR k < 0 THEN PRINT "e"
k = (f < g) + (g < f)
PRINT k
IF NOT f > g THEN
  PRINT "j"
ELSE
  PRINT "not j"
END IF
s = "apple"
t = "pear"
k = 2
IF s < "m" AND k > 0 THEN PRINT "f"
IF s > "m" OR t > "m" THEN PRINT "g"
IF s = "apple" AND t <> "apple" THEN PRINT "h"
IF s >= t OR s <= "a" THEN
  PRINT "i"
ELSE
  PRINT "not i"
END IF
FOR i = 0 TO 2 AND 5
  PRINT "and ", i
NEXT
FOR i = 3 TO 2 > 1 STEP -1
  PRINT "down ", i
NEXT
FOR i = 0 TO 1 + 1 = 2
  PRINT "equal ", i
NEXT
f = 0.5
FOR g = 0 TO f * 2 + 0.5 STEP f
  PRINT g
NEXT
