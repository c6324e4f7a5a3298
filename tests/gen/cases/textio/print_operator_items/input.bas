DIM n AS INT
DIM l AS LONG
DIM f AS DOUBLE
DIM s[20] AS CHAR
PRINT 1 + f       ' fixed result from an int left operand
PRINT n * f
PRINT n + l
PRINT -f
PRINT (s)         ' parentheses show what they enclose
PRINT (s[2])
PRINT (f)
PRINT f > f       ' a comparison is int
PRINT s = "abc"
PRINT GETKEY
PRINT KEY, KEY(2), CHAR(1), GETCHAR, COLLISION(1, 2), 3DCOLLISION(1, 2, 3)
PRINT USERMENU(1, 2), TOCYID(s), TOUSER(s), DIALOG(1, s), NEXTFILE(S), FILELIST(1, 2, s)
PRINT EOF(1), EXISTS(s), LEN(s), WRAP(s, 1, 2, 3, 4, 5, 6)
