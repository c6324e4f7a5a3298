DIM a AS INT
DIM x AS INT
IF a THEN x = 1
FOR i = 1 TO 3
  x = x + i
IF a THEN NEXT
x = 0
