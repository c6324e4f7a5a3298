' The math functions take numbers of either datatype.
PRINT SQRT(16), " ", SQRT(2)
PRINT POW(2, 10), " ", INT(2.7), " ", INT(-2.5), " ", ABS(-7), " ", DABS(-2.5)
PRINT SIN(0), " ", COS(0), " ", EXP(1), " ", LOG(1)
