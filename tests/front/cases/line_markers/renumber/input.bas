CLS
@lib.bas 100
CLS
NEXT
