' One of every kind of statement, for the C check and as a fuzzer seed.
OPTION SPRITES 16
OPTION 3DROOMS 2
OPTION SHOW OFF
TYPE pt
x AS INT
name[12] AS CHAR
END TYPE
DIM i AS INT
DIM n AS LONG
DIM f AS DOUBLE
DIM c AS CHAR
DIM s[20] AS CHAR
DIM t[20] AS CHAR
DIM a[3, 4] AS INT
DIM v[i + 1] AS INT
DIM p AS pt
DIM ps[10] AS pt
OUTLINE static int counter;
FUNCTION add(x AS INT, BYREF y AS LONG, z[] AS CHAR) AS INT
DIM k AS INT
k = x + LEN(z)
y = y + k
add = k
IF k > 10 THEN EXIT FUNCTION
END FUNCTION
SUB tick
CLS
END SUB
SUB onmessage(cyid AS LONG, msgno AS INT, buffer[] AS CHAR)
PRINT buffer
END SUB
i = add(1, n, s) * 2 MOD 7
f = f * 2 + 1.5 / f - SIN(f) + SQRT(f) + POW(f, 2.0)
i = ABS(i) + INT(f) + RND(10) + STRINGWIDTH(s)
s = "text\n"
c = \A\
IF s = t AND NOT i < 3 OR f >= 1.5 THEN
a[1, 2] = p.x
ELSEIF s <> "x" THEN
ps[2].name = "b"
ELSE
v[0] = ERROR + TRUE - FALSE
END IF
FOR i = 10 TO 1 STEP -1
IF i = 5 THEN EXIT FOR
WHILE n < 100
n = n + i
IF n > 50 THEN EXIT WHILE
WEND
NEXT
GOTO done
done:
ON i GOTO done, , done
ON i GOSUB tick, tick
tick
CALL tick
PRINT "i=", i, n, f, c, s[1]
PRINT
PRINT #1, s
PRINTXY 1, 2, i
SPRINT t, "n=", n
INPUT i
INPUT "name? ", s
INPUT s[3]
INPUTXY 1, 2, "f? ", f
INPUTXY 1, 2, n
OPEN "data" FOR WRITE AS 1
PUT 1, 0, s
PUT 1, , i
GET 1, 4, n
GET 1, 5
CLOSE 1
CLOSE
FINDFILE "*.dat"
i = EOF(1) + EXISTS("data") + NEXTFILE(t) + FILELIST(0, 4, t)
REMOVE "data"
RENAME "a", "b"
LOAD "level"
MID s, t, 2
MID s, t, 2, 3
RIGHT s, t, 3
TOKENIZE s, ",", t, s
INLINE counter++;
LINE 1, 2, 3, 4
POINT 1, 2
RECT 1, 2, 3, 4
RECTFILL 1, 2, 3, 4
CIRCLE 1, 2, 3
CIRCFILL 1, 2, 3
INK BLACK
PAPER WHITE
FONT 1
PAGE 0
PAGECOPY 0, 1, 0, 0, 10, 10
SPRITE 1
SPRITE 1, s
SPRITE_GET 1, i, i, i, i, i, i
MOVE 1, 2, 3
MOVE 1, 2, 3, FLIP_X
MOVE 1, 2, 3, 4, 5
REDRAW
REDRAW 1
REDRAW ALL
REDRAW SHOW
3DROOM 1
3DSPRITE 1, 2
3DREDRAW
3DWALL 1, 2, 3, 4, 5
3DMOVE CAMERA, 1, 2, 3
3DRMOVE 1, 1, 2, 3
3DGET 1, i, i, i
BEEP 1
MUSIC BACKGROUND, "tune"
MUSIC FOREGROUND, STOP
MUSIC BACKGROUND, PLAY
VIBRATE 10
KEYCLICK ON
SCORE 100
SCORE
WAIT 10
MENU i, "one", "two"
MENUXY 1, 2, i, "one"
SENDMESSAGE 1, 2, s, 3
i = KEY + KEY(#key_up) + GETKEY + CHAR(1) + GETCHAR + COLLISION(1, 2) + 3DCOLLISION(1, 2, 3)
i = USERMENU(1, 2) + TOCYID(s) + DIALOG(1, s) + DIALOG(1, s, t, 20)
i = WRAP(s, 1, 2, 3, 4, LEFT, WORD) + STRINGHEIGHT(s) + CENTER + RIGHT + DKGREY + LTGREY
EXIT PROGRAM
