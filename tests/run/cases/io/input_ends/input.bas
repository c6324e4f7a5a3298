' INPUT after the last line of standard input ends the program with status
' 3: the answer can never come. What was printed before stays.
DIM i AS INT
INPUT "a? ", i
PRINT "got ", i
INPUT "b? ", i
PRINT "not reached"
