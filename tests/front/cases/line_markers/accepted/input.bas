@lib.bas 10
CLS
@other.bas 1
