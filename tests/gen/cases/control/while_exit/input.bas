DIM x AS INT
WHILE x < 10
  x = x + 1
  IF x > 5 THEN EXIT WHILE
  FOR i = 1 TO x
    IF i > 2 THEN
      EXIT FOR
    END IF
    WHILE i
      EXIT WHILE
    WEND
  NEXT
WEND
EXIT PROGRAM
