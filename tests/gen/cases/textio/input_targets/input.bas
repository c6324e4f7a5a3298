DIM c AS CHAR
DIM s[20] AS CHAR
DIM n AS INT
DIM l AS LONG
DIM f AS DOUBLE
DIM m[3,10] AS CHAR
DIM k AS INT
k = 8
DIM d[k] AS CHAR
INPUT c                    ' plain char: no length
INPUT "Letter? ", c
INPUT s[2]                 ' one element: length 1
INPUT "Name? ", s          ' whole array: the declared size
INPUT d                    ' dynamic array: its size expression
INPUT m[1]                 ' one row of a 2-D array: the row length
INPUT m[1,2]
INPUT n
INPUT "Count? ", n
INPUT l
INPUT \>\, f               ' a single character is a string prompt too
INPUTXY 0, 10, c
INPUTXY 0, 10, "Name? ", s
INPUTXY 0, 10, s[0]
INPUTXY 0, 10, "Row? ", m[2]
INPUTXY 0, 10, n
INPUTXY 0, 10, "Big? ", l
INPUTXY k, k + 1, f
