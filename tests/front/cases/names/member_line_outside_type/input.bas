' A member line with a subscript outside a TYPE declares an array, as DIM.
buf[10] AS CHAR
grid[2, 3] AS INT
n AS INT
INPUT buf
PRINT buf, grid[1, 2], n
