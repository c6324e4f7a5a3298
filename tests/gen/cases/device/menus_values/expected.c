@globals
int  choice;
int  k;
char s[40];
@main
_menu(1000, 1000, &choice,"Start",NULL);
_menu(1000, 1000, &choice,"Start","Scores",s,NULL);
_menu(10,20, &choice,"Quit",NULL);
_menu(10,k+20, &choice,"Yes","No",NULL);
k=_key(0);
k=_key(5);
k=_getkey();
k=_char(k);
k=_getchar();
k=_collision(1,2);
k=_3d_collision(1,2,3);
k=_user_menu(0,1);
k=_tocyid(s);
k=_touser(s);
k=_dialog(1,"Sure?",NULL,0);
k=_dialog(2,"Name?",s,40);
k=_wrap(s,0,0,160,100,ALIGN_LEFT,WRAP_WORD);
k=_stringwidth(s)+_stringheight(s);
@end
