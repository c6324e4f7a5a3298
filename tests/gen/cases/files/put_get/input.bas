DIM s[20] AS CHAR
DIM c AS CHAR
DIM n AS INT
DIM l AS LONG
DIM f AS DOUBLE
DIM m[3,10] AS CHAR
DIM w[4,5] AS INT
DIM k AS INT
k = 6
DIM v[k] AS INT
SUB save(a[] AS INT, b AS LONG)
PUT 1, , a           ' an array parameter has no size of its own
GET 1, 3, a[2]
GET 1, , b
END SUB
PUT 1, 0, s          ' whole char array: the declared size times the element
GET 1, , s
PUT 1, , s[4]        ' one element
GET 2, 10
PUT 2, n * 4
PUT 1, , c
GET 1, n, n
PUT 1, , l
GET 1, , f
PUT 1, , m           ' whole 2-D array: both sizes
GET 1, , m[2]        ' one row: the row length
GET 1, , m[2,3]      ' one element
PUT 1, , w
PUT 1, , w[1]
PUT 1, , w[1,1]
GET 3, , v           ' a dynamic array is a pointer already
PUT 3, 1, v[1]
