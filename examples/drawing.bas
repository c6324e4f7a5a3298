' A drawing on the 160 by 100 screen in its four grey levels: the shapes,
' ink and paper, the three font sizes and text wrapped into a box.
'
' Run it and look at the screen it leaves:
'   build/bas2c-run examples/drawing.bas --screen drawing.png
' PRINTXY writes its text to standard output too, but not when a screen
' file (--screen) or a window (--window) shows it.

DIM title[20] AS CHAR
DIM lines AS INT
DIM x AS INT

' The paper is the colour CLS fills the screen with.
PAPER LTGREY
CLS

' A frame around the whole screen: RECT takes two opposite corners.
INK BLACK
RECT 0, 0, 159, 99

' The title in the largest font, centred with STRINGWIDTH.
FONT 2
title = "My drawing"
PRINTXY (160 - STRINGWIDTH(title)) / 2, 2, title

' A dark square with a white diagonal drawn over it.
INK DKGREY
RECTFILL 8, 24, 39, 55
INK WHITE
LINE 8, 24, 39, 55

' A black ring and a white disc, both 15 pixels from the middle of the
' screen's width.
INK BLACK
CIRCLE 80, 40, 15
INK WHITE
CIRCFILL 130, 40, 14

' A dotted row of single points, and a line under it.
INK BLACK
FOR x = 10 TO 150 STEP 5
  POINT x, 60
NEXT
LINE 5, 63, 154, 63

' Two font sizes on the left, a divider, and wrapped text on the right.
FONT 0
PRINTXY 8, 66, "FONT 0"
FONT 1
PRINTXY 8, 77, "FONT 1"
LINE 52, 66, 52, 96
FONT 0
lines = WRAP("Shapes, ink and paper on a small screen.", 56, 66, 98, 31, CENTER, WORD)
PRINTXY 8, 89, lines, " lines"
