DIM s[10] AS CHAR
DIM k AS INT
k = 3
k = s AND 1
