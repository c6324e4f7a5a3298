DIM x AS INT
Start:
x = x + 1
IF x < 3 THEN GOTO start
GOTO Done
x = 0
DONE:
