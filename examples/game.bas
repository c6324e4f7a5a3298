' Catch the dots: move the square with the arrow keys onto each dot before
' the time runs out. The best score is kept in a file: read at the start,
' written at the end when it is beaten. Esc ends the game early.
'
' Play it in a window (WAIT then really waits between frames):
'   build/bas2c-run examples/game.bas --window
' record a game and replay it, or keep it as an animated GIF:
'   build/bas2c-run examples/game.bas --window --record game.rec
'   build/bas2c-run examples/game.bas --replay game.rec --verify --record-video game.gif
' or let a key script play it, one key per frame, and keep the last screen:
'   build/bas2c-run examples/game.bas --keys-file examples/tests/game.keys --screen game.png

' The game reads Esc itself, to save the best score before it ends.
OPTION ESCAPE OFF

DIM dot_x[4] AS INT         ' where the dots appear, one after another
DIM dot_y[4] AS INT
DIM dot AS INT              ' the dot to catch now
DIM px AS INT               ' the square's top left corner
DIM py AS INT
DIM k AS INT
DIM points AS INT
DIM best AS INT
DIM frames AS INT
DIM playing AS INT

SUB read_best
  best = 0
  IF EXISTS("game.best") THEN
    OPEN "game.best" FOR READ AS 1
    GET 1, , best
    CLOSE 1
  END IF
END SUB

SUB write_best
  OPEN "game.best" FOR WRITE AS 1
  PUT 1, , best
  CLOSE 1
END SUB

' One frame: the field, the score, the dot, the square and a bar of the
' score. PRINTXY draws on the screen alone when a window or a screen file
' shows it (else it writes its line to standard output too).
SUB draw_frame
  CLS
  RECT 0, 0, 159, 99
  PRINTXY 4, 2, "Score ", points, "  Best ", best
  CIRCFILL dot_x[dot] + 3, dot_y[dot] + 3, 3
  RECTFILL px, py, px + 7, py + 7
  IF points > 0 THEN RECTFILL 2, 96, 1 + points * 10, 97
END SUB

' The square moves 8 pixels a key and stays on the field.
SUB move_square(pressed AS INT)
  IF pressed = #KEY_LEFT THEN px = px - 8
  IF pressed = #KEY_RIGHT THEN px = px + 8
  IF pressed = #KEY_UP THEN py = py - 8
  IF pressed = #KEY_DOWN THEN py = py + 8
  IF px < 4 THEN px = 4
  IF px > 148 THEN px = 148
  IF py < 4 THEN py = 4
  IF py > 84 THEN py = 84
END SUB

dot_x[0] = 36
dot_y[0] = 52
dot_x[1] = 36
dot_y[1] = 28
dot_x[2] = 76
dot_y[2] = 28
dot_x[3] = 76
dot_y[3] = 76
CALL read_best
PRINT "Best so far: ", best
PRINT "Press a key to start."
k = GETKEY
px = 20
py = 52
dot = 0
points = 0
frames = 0
playing = TRUE
WHILE playing
  k = KEY
  IF k = #KEY_ESC THEN
    playing = FALSE
  ELSE
    CALL move_square(k)
    IF ABS(px - dot_x[dot]) < 8 AND ABS(py - dot_y[dot]) < 8 THEN
      points = points + 1
      BEEP 1
      PRINT "Caught dot ", points, " in frame ", frames + 1
      dot = (dot + 1) MOD 4
    END IF
    CALL draw_frame
    WAIT 50
    frames = frames + 1
    IF frames = 200 THEN playing = FALSE
  END IF
WEND
PRINT "Score: ", points, " in ", frames, " frames"
IF points > best THEN
  best = points
  CALL write_best
  PRINT "A new best score!"
END IF
