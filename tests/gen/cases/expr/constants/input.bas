DIM k AS INT
DIM f AS DOUBLE
DIM c AS CHAR
k = WHITE
k = LTGREY
k = DKGREY
k = BLACK
k = FLIP_X
k = FLIP_Y
k = CAMERA
k = TRUE
k = FALSE
k = ERROR
k = LEFT
k = CENTER
k = RIGHT
k = CHAR
k = WORD
k = #key_up
k = #Key_Down + #key_Left
f = #key_esc
k = 42
f = 2.25
f = 3
k = 1.75
c = \A\
c = \'\
c = \"\
IF c = \'\ THEN k = 1
