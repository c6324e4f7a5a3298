DIM s[10] AS CHAR
DIM t[10] AS CHAR
DIM k AS INT
k = 1
s = s + t
k = 2
