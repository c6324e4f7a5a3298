' A small game for the device: greets the player, keeps a score table on
' file, moves a sprite and plays a tune. Shows procedures, a TYPE, every
' loop form, graphics, sprites, sound, files and strings.
OPTION SPRITES 4

TYPE player
  name[20] AS CHAR
  points AS INT
  speed AS DOUBLE
END TYPE

DIM me AS player
DIM best[40] AS CHAR
DIM who[20] AS CHAR
DIM total AS INT
DIM k AS INT

SUB greet(who[] AS CHAR)
  PRINT "Hello, ", who
END SUB

FUNCTION square(n AS INT) AS INT
  square = n * n
END FUNCTION

SUB bump(BYREF value AS INT, amount AS INT)
  value = value + amount
END SUB

CLS
INK BLACK
INPUT "Your name? ", who
me.name = who
CALL greet(who)

' Count the sum of squares with FOR, then halve it with WHILE.
total = 0
FOR i = 1 TO 10
  total = total + square(i)
NEXT
WHILE total > 100
  total = total / 2
  IF total < 150 THEN EXIT WHILE
WEND
CALL bump(total, 5)
me.points = total
me.speed = 1.5 * me.points
PRINT "Score: ", me.points, " speed: ", me.speed

' Draw the playing field and move a sprite until a key is pressed.
RECT 0, 0, 159, 99
CIRCLE 80, 50, 20
SPRITE 1, "ball.spr"
FOR x = 10 TO 150 STEP 10
  MOVE 1, x, 50
  REDRAW
  k = KEY
  IF k <> 0 THEN EXIT FOR
NEXT

MUSIC BACKGROUND, "tune.mus"
MUSIC BACKGROUND, PLAY
BEEP 3

' Keep the score on file and read the name of its first entry back.
OPEN "scores.txt" FOR APPEND AS 1
PRINT #1, who, me.points
CLOSE 1
OPEN "scores.txt" FOR READ AS 2
GET 2, , best
CLOSE 2
MID best, best, 1, LEN(who)
PRINTXY 0, 90, "Best: ", best, " (", LEN(best), ")"
MUSIC BACKGROUND, STOP
