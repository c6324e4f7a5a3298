CLS
 @lib.bas 100
