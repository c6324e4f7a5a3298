' DOUBLE arithmetic, conversions both ways, and printing with krn_decimals.
DIM f AS DOUBLE
DIM g AS DOUBLE
DIM i AS INT
f = 1.5
g = 0.25
PRINT f + g, " ", f - g, " ", f * g, " ", f / g
f = 2.5
i = 3
PRINT f * i, " ", i / f, " ", f + i, " ", i - f
i = f
PRINT i
f = -2.75
i = f
PRINT i, " ", f
f = 7
PRINT f
f = 10 / 4
PRINT f
f = 10.0 / 4
PRINT f, " ", f MOD 2
f = 0.1 + 0.2
PRINT f
INLINE krn_decimals = 0;
PRINT 2.5, " ", 3.49
INLINE krn_decimals = 4;
PRINT 0.5, " ", -1.25
