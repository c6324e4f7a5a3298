' PUT and GET of every datatype and of whole arrays (one and two
' dimensions, dynamic), and text written with PRINT # and appended to.
DIM c AS CHAR
DIM i AS INT
DIM l AS LONG
DIM f AS DOUBLE
DIM s[6] AS CHAR
DIM v[3] AS INT
DIM m[2, 3] AS INT
DIM n AS INT
DIM k AS INT
DIM j AS INT
n = 4
DIM d[n] AS LONG
c = 65
i = -1234
l = 987654
f = 3.25
s = "abcde"
FOR k = 0 TO 2
  v[k] = k + 10
NEXT
FOR k = 0 TO 1
  FOR j = 0 TO 2
    m[k, j] = k * 3 + j
  NEXT
NEXT
FOR k = 0 TO 3
  d[k] = k * 100000
NEXT
OPEN "data.bin" FOR WRITE AS 1
PUT 1, , c
PUT 1, , i
PUT 1, , l
PUT 1, , f
PUT 1, , s
PUT 1, , v
PUT 1, , m
PUT 1, , d
CLOSE 1
c = 0
i = 0
l = 0
f = 0
s = ""
FOR k = 0 TO 2
  v[k] = 0
NEXT
FOR k = 0 TO 1
  FOR j = 0 TO 2
    m[k, j] = 0
  NEXT
NEXT
FOR k = 0 TO 3
  d[k] = 0
NEXT
OPEN "data.bin" FOR READ AS 2
GET 2, , c
GET 2, , i
GET 2, , l
GET 2, , f
GET 2, , s
GET 2, , v
GET 2, , m
GET 2, , d
CLOSE 2
PRINT c, " ", i, " ", l, " ", f, " ", s
PRINT v[0] + v[1] + v[2], " ", m[1, 2], " ", m[0, 1], " ", d[3]
OPEN "log.txt" FOR WRITE AS 3
PRINT #3, "x=", 5
CLOSE 3
OPEN "log.txt" FOR APPEND AS 3
PRINT #3, "f=", 1.5
CLOSE 3
