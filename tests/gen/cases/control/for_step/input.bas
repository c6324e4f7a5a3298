DIM x AS INT
FOR i = 1 TO 10 STEP 2
x = x + i
NEXT
