' A DOUBLE where a whole number is taken counts toward zero: subscripts,
' MID and RIGHT counts, file numbers and the ON selector.
DIM v[5] AS INT
DIM m[3, 3] AS INT
DIM f AS DOUBLE
DIM g AS DOUBLE
DIM s[20] AS CHAR
DIM t[20] AS CHAR
DIM i AS INT
FOR i = 0 TO 4
  v[i] = i * 10
NEXT
f = 2.0
PRINT v[f]
f = 3.7
PRINT v[f]
g = 1.9
m[g, f - 1] = 12
PRINT m[1, 2]
s = "abcdefgh"
f = 2.9
MID t, s, f, f
PRINT t
RIGHT t, s, f
PRINT t
f = 1.5
OPEN "n.txt" FOR WRITE AS f
PRINT #f, "one"
CLOSE f
f = 2.2
ON f GOTO first, second
PRINT "none"
GOTO done
first:
PRINT "first"
GOTO done
second:
PRINT "second"
done:
PRINT "end"
