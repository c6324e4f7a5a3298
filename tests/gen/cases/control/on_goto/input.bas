DIM k AS INT
ON k GOTO a, , c
a:
c:
ON k GOTO c
