DIM x AS INT
ON x GOTO a,,c
ON x GOTO ,b
a:
b:
c:
