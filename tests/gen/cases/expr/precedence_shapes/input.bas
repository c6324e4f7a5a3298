DIM i AS INT
DIM j AS INT
DIM k AS INT
DIM f AS DOUBLE
DIM g AS DOUBLE
DIM h AS DOUBLE
DIM s[8] AS CHAR
DIM t[8] AS CHAR
DIM u[8] AS CHAR
h = f + i * j
h = i - j - f
h = i MOD j * f
h = f * g AND h
k = i OR NOT f AND j
k = NOT f = g
h = - i * f
k = i < j < k
h = f + g < h * i
k = i < j AND j > k
k = i = j < k
h = NOT f < g
h = - f < g + i
h = (i + j) * f
