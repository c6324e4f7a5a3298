DIM choice AS INT
DIM k AS INT
DIM s[40] AS CHAR
MENU Choice, "Start"
MENU choice, "Start", "Scores", s
MENUXY 10, 20, choice, "Quit"
MENUXY 10, k + 20, CHOICE, "Yes", "No"
k = KEY
k = KEY(5)
k = GETKEY
k = CHAR(k)
k = GETCHAR
k = COLLISION(1, 2)
k = 3DCOLLISION(1, 2, 3)
k = USERMENU(0, 1)
k = TOCYID(s)
k = TOUSER(s)
k = DIALOG(1, "Sure?")
k = DIALOG(2, "Name?", S, 40)
k = WRAP(s, 0, 0, 160, 100, #ALIGN_LEFT, #WRAP_WORD)
k = STRINGWIDTH(s) + STRINGHEIGHT(s)
