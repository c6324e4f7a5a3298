#include "krnuser.h"
int _true=1;
int _true_=1;
int _false_=0;
int _c_coords=0;
int _n_sprites=32;
int _n_3dsprites=8;
int _n_rooms=8;
int error=0;
int _show_=1;
int krn_decimals=2;
int _escape_=1;
int _help_=1;
int _multitask_=1;
void onmessage(long cyid, int msgno, char *buffer)
{}
int  choice;
int  k;
char s[40];
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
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
_destroy_krn();
return 0;
}
