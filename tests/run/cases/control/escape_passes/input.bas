' The loop check sees Esc, and a message, at the first pass after it
' comes: the key before the Esc is taken in a pass, the message is sent in
' one. Keys: a, then b, then Esc.
DIM n AS INT
DIM k AS INT
DIM i AS INT
DIM j AS INT

SUB onmessage(cyid AS LONG, msgno AS INT, buffer[] AS CHAR)
  PRINT "message ", msgno, " at pass ", n
END SUB

' b is the next key, not Esc: a long loop runs to its end.
k = GETKEY
PRINT "took ", k
n = 0
FOR i = 1 TO 300
  FOR j = 1 TO 300
    n = n + 1
  NEXT
NEXT
PRINT "passes ", i - 1, " by ", j - 1

' The message sent in pass 3 comes at the start of pass 4.
n = 0
WHILE n < 5
  n = n + 1
  IF n = 3 THEN SENDMESSAGE 0, 9, "m", 2
WEND

' KEY takes b in pass 4: Esc is next, and the check at the start of pass
' 5 ends the program.
n = 0
WHILE TRUE
  n = n + 1
  IF n = 4 THEN k = KEY
  PRINT "pass ", n
WEND
PRINT "not printed"
