' WHILE and EXIT WHILE, GOTO and labels, ON ... GOTO and ON ... GOSUB, and
' IF with ELSEIF and ELSE.
DIM i AS INT
DIM k AS INT
SUB one
  PRINT "one"
END SUB
SUB two
  PRINT "two"
END SUB
i = 0
WHILE i < 5
  i = i + 1
  IF i = 3 THEN EXIT WHILE
WEND
PRINT i
i = 0
again:
i = i + 1
IF i < 4 THEN GOTO again
PRINT i
FOR k = 1 TO 3
  ON k GOSUB one, two
NEXT
k = 2
ON k GOTO first, second
PRINT "none"
first:
PRINT "first"
GOTO done
second:
PRINT "second"
done:
FOR k = 1 TO 4
  IF k = 1 THEN
    PRINT "k is 1"
  ELSEIF k = 2 THEN
    PRINT "k is 2"
  ELSEIF k = 3 THEN
    PRINT "k is 3"
  ELSE
    PRINT "k is more"
  END IF
NEXT
