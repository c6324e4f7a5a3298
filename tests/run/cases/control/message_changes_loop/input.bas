' A message's onmessage changes variables that loops read: the loops see
' the change at the pass after the message comes, built with or without
' optimisation.
DIM got AS INT
DIM passes AS INT
DIM total AS INT
DIM i AS INT
DIM scale AS DOUBLE

SUB onmessage(cyid AS LONG, msgno AS INT, buffer[] AS CHAR)
  got = msgno
  scale = scale * 2
END SUB

' Sent before the loop: delivered by the check of its first pass.
SENDMESSAGE 0, 4, "x", 2
WHILE got = 0
  passes = passes + 1
WEND
PRINT "got ", got, " after ", passes, " passes"

' Sent in pass 3: passes 1 to 3 add 4, passes 4 to 6 add 10.
scale = 0.5
FOR i = 1 TO 6
  IF i = 3 THEN SENDMESSAGE 0, 10, "y", 2
  total = total + got
NEXT
PRINT "total ", total, " scale ", scale
