' Sizes computed by an operator multiply as a whole; an array parameter
' is a pointer already.
DIM n AS INT
DIM v[n + 1] AS INT
DIM m[2 + 1, 4] AS LONG
SUB p(a[] AS INT)
  PUT 1, , a
  GET 1, , a[2]
END SUB
PUT 1, , v
GET 1, 5, m
GET 1, , m[1]
