DIM i AS INT
DIM j AS INT
DIM k AS INT
DIM f AS DOUBLE
DIM g AS DOUBLE
DIM h AS DOUBLE
DIM s[20] AS CHAR
DIM t[20] AS CHAR
DIM a[3, 4] AS INT
TYPE pt
  x AS INT
END TYPE
DIM p AS pt
SUB inc(BYREF n AS INT)
  n = n + 1
END SUB
k = i + 1
f = f * 2
f = 1.5 / f
k = f
f = f * (i + j)
IF f < g THEN k = 1
h = f + g < h
s = "abc"
IF s = t THEN k = 2
IF s < t THEN k = 3
a[i, j] = p.x
g = SIN(f)
k = ABS(i)
k = #key_up
k = WHITE
i = NOT i
