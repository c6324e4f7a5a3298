DIM buf[40] AS CHAR
DIM n AS INT
FINDFILE "*.dat"
n = NEXTFILE(Buf)          ' the name as written, lower-cased
n = FILELIST(0, 8 + n, BUF)
n = EXISTS("old.dat")
RENAME "old.dat", buf
REMOVE buf
LOAD "game"
n = EOF(n + 1)
