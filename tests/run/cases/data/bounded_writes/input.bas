' Writes into strings keep to each string's size, the size less one
' character and the end, and leave what lies next to it alone: an array,
' a record's member, a row of a two-dimensional array, a dynamic array
' (bounded by the size it was allocated with, though the number in its DIM
' grows after), a string parameter that points into a dynamic array. GET
' into a string that fills it makes its last character the end;
' SENDMESSAGE sends no more than its data holds.
TYPE rec
  small[4] AS CHAR
  after[8] AS CHAR
END TYPE
DIM small[4] AS CHAR
DIM after[8] AS CHAR
DIM r AS rec
DIM rows[2, 4] AS CHAR
DIM n AS INT
DIM w[3] AS CHAR
DIM msg[16] AS CHAR
after = "after"
small = "overflowing"
PRINT small, " ", after
r.after = "member"
r.small = "overflowing"
PRINT r.small, " ", r.after
rows[1] = "row"
rows[0] = "overflowing"
PRINT rows[0], " ", rows[1]
n = 4
DIM d[n] AS CHAR
DIM e[n] AS CHAR
e = "dyn"
n = 20
MID d, "overflowing", 1
PRINT d, " ", e
INPUT "? ", d
PRINT d, " ", LEN(d), " ", e
CALL fill(d)
PRINT d, " ", e
OPEN "six.txt" FOR READ AS 1
GET 1, , w
CLOSE 1
PRINT w, " ", LEN(w)
msg = "hello"
SENDMESSAGE 0, 7, msg, 100000
WAIT 0
SUB fill(z[] AS CHAR)
  z = "parameter"
END SUB
SUB onmessage(cyid AS LONG, msgno AS INT, buffer[] AS CHAR)
  PRINT msgno, " ", buffer
END SUB
