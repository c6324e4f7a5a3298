' Comparisons with a DOUBLE operand compare DOUBLE values; AND, OR and
' NOT take a DOUBLE's truth as it is; two ints compare as before.
DIM i AS INT
DIM j AS INT
DIM l AS LONG
DIM f AS DOUBLE
DIM g AS DOUBLE
IF f > 0.5 THEN PRINT 1
IF i = f THEN PRINT 2
IF 0.7 > 0.5 THEN PRINT 3
IF l <= g THEN PRINT 4
IF f <> 2 THEN PRINT 5
WHILE f >= g AND i
  f = NOT g
  i = NOT f
WEND
i = f OR g
i = i < j
i = i = j
