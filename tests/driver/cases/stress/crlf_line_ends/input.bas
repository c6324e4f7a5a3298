' CRLF line ends: the same C as with LF
DIM s[20] AS CHAR
DIM x AS INT
s = "text"   
FOR x = 1 TO 3 ' counting
PRINT s, x
NEXT
INLINE x++;
OUTLINE int y;
x = 1
KEYCLICK ON
