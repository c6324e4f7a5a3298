' A small program for the device: greets the user and counts.
DIM name[20] AS CHAR
DIM total AS INT

SUB greet(who[] AS CHAR)
  PRINT "Hello, ", who
END SUB

FUNCTION square(n AS INT) AS INT
  square = n * n
END FUNCTION

CLS
INPUT "Your name? ", name
CALL greet(name)
total = 0
FOR i = 1 TO 10
  total = total + square(i)
NEXT
PRINT "Sum of squares: ", total
