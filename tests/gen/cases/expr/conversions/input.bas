DIM i AS INT
DIM k AS INT
DIM f AS DOUBLE
DIM g AS DOUBLE
f = i
i = f
f = i + f
i = i + f
f = i * i
f = f / i
i = f MOD 3
f = f MOD i
i = NOT f
f = NOT f
k = f AND g
k = f OR i
k = f = g
k = f <> i
k = f > 1
k = -f
f = -i
k = (f)
f = (i)
