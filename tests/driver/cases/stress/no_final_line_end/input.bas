' The last line has no line end
CLS
KEYCLICK OFF