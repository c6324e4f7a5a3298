DIM s[40] AS CHAR
DIM t[40] AS CHAR
DIM u[40] AS CHAR
DIM n AS INT
MID t, u, 5
MID t, s, n, n + 1
RIGHT u, t, n
n = LEN(s) + LEN("abc")
TOKENIZE s, ",", t
TOKENIZE s, " ;", t, u, s
