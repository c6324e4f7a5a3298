' Names the C library gives its functions, variables and types, used for
' the program's own variables, a FUNCTION and a SUB: each stays the
' program's own, and the runtime's own calls of the library (round in the
' math functions, free, stdout for PRINT) still reach the library.
DIM index AS INT
DIM random AS INT
DIM time AS LONG
DIM y0 AS INT
DIM y1 AS INT
DIM j0 AS DOUBLE
DIM signal AS INT
DIM printf AS INT
DIM exit_code AS INT
DIM clock AS LONG
DIM div AS INT
DIM max AS INT
DIM min AS INT
DIM puts[10] AS CHAR
DIM malloc AS INT
DIM atoi[8] AS CHAR
DIM size_t AS INT
DIM stdout AS INT
DIM stderr AS INT
DIM environ AS INT
DIM errno AS INT
DIM toupper AS CHAR
index = 3
random = index * 7
time = 100000
y0 = 2
y1 = y0 + 1
j0 = 1.5
signal = 9
printf = signal - index
exit_code = printf * 2
clock = time + exit_code
div = 17 / 5
max = 8
min = 2
puts = "text"
malloc = LEN(puts) * 10
atoi = "12"
size_t = max - min
stdout = 1
stderr = 2
environ = stdout + stderr
errno = 0
toupper = 65
PRINT index, " ", random, " ", time, " ", y0, " ", y1, " ", j0
PRINT signal, " ", printf, " ", exit_code, " ", clock, " ", div
PRINT max, " ", min, " ", puts, " ", malloc, " ", atoi, " ", size_t
PRINT stdout, " ", stderr, " ", environ, " ", errno, " ", toupper
PRINT round(2.5), " ", SQRT(2.25)
CALL free(4)
FUNCTION round(x AS DOUBLE) AS DOUBLE
  round = x * 10
END FUNCTION
SUB free(swap AS INT)
  DIM exit_status AS INT
  DIM strncpy[6] AS CHAR
  exit_status = swap + 1
  strncpy = "local"
  PRINT swap, " ", exit_status, " ", strncpy
END SUB
