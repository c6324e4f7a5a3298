' A dynamic array keeps the size its DIM gave it: INPUT, PUT and GET of
' the whole array use that size, whatever the size variable holds later.
DIM n AS INT
DIM i AS INT
n = 4
DIM s[n] AS CHAR
DIM v[n] AS INT
DIM w[n] AS INT
n = 4000
INPUT "Word? ", s
PRINT s, " ", LEN(s)
FOR i = 0 TO 3
  v[i] = i + 1
NEXT
OPEN "v.bin" FOR WRITE AS 1
PUT 1, , v
CLOSE 1
OPEN "v.bin" FOR READ AS 1
GET 1, , w
CLOSE 1
PRINT w[0] + w[1] + w[2] + w[3]
