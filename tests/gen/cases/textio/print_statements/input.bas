DIM n AS INT
DIM f AS DOUBLE
DIM s[20] AS CHAR
PRINT #1, "x=", n
PRINT #n, f
PRINTXY 10, n + 2, "at ", n, f
PRINTXY 0, 0, s[0]
SPRINT s, n
SPRINT s, "f=", f, \!\
