DIM i AS INT
DIM k AS INT
DIM s[10] AS CHAR
DIM t[10] AS CHAR
DIM m[2, 10] AS CHAR
k = s = t
k = s <> t
k = s < t
k = s > t
k = s <= t
k = s >= t
s = t
s = "it's"
m[1] = s
k = m[0] < "abc"
k = (s) = t
s[0] = \x\
k = s[0] = t[0]
