' A DOUBLE where C takes a whole number is converted toward zero.
DIM f AS DOUBLE
DIM i AS INT
DIM v[4] AS INT
DIM m[2, 3] AS INT
DIM s[8] AS CHAR
DIM d[f] AS CHAR
SUB tick
CLS
END SUB
PRINT v[f], m[f, i]
MID s, s, f, f
RIGHT s, s, f
OPEN "a" FOR READ AS f
PRINT #f, i
PUT f, f, i
GET f, f, s
CLOSE f
ON f GOTO a
a:
ON f GOSUB tick
LINE f, i, f, i
PRINTXY f, f, "x"
INPUTXY f, f, i
WAIT f
i = KEY(f)
MENUXY f, f, i, "x"
