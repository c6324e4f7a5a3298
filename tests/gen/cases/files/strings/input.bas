DIM s[40] AS CHAR
DIM t[40] AS CHAR
DIM u[40] AS CHAR
DIM n AS INT
MID t, 2, 5
MID t, n, n + 1, s
RIGHT u, 3, s
n = LEN(s) + LEN("abc")
TOKENIZE s, ",", t
TOKENIZE s, " ;", t, u, s
