DIM x AS INT
DIM s[20] AS CHAR
DIM n AS INT
n = 3
DIM v[n] AS INT
DIM m[3, 4] AS LONG
TYPE pt
  x AS INT
  name[12] AS CHAR
  DIM inner AS DOUBLE
END TYPE
DIM p AS pt
DIM ps[10] AS pt
DIM pv[n + 1] AS pt
count AS LONG
count = 2
x = 1
