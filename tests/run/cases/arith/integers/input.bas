' Integer arithmetic of CHAR, INT and LONG, and conversions on assignment.
DIM c AS CHAR
DIM i AS INT
DIM j AS INT
DIM l AS LONG
i = 7
j = -3
PRINT i + j, " ", i - j, " ", i * j, " ", i / j, " ", i MOD j
PRINT 2 + 3 * 4, " ", (2 + 3) * 4, " ", 10 - 2 - 3, " ", 17 MOD 5 * 2
PRINT -i, " ", - -i, " ", 1 - -i
l = 100000
l = l * 3 + i
PRINT l
c = 65
PRINT c, " ", c + 1
i = c + 2
c = i
PRINT c
l = i * 1000
PRINT l
i = l / 7
PRINT i
