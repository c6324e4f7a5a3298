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
int  n;
long  l;
fixed  f;
char s[20];
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
_print("%s",fixed_print(fixed_from_int(1)+f,krn_decimals));
_print("%s",fixed_print(fixed_multiply(fixed_from_int(n),f),krn_decimals));
_print("%ld",n+l);
_print("%s",fixed_print(-f,krn_decimals));
_print("%s",(s));
_print("%c",(s[2]));
_print("%s",fixed_print((f),krn_decimals));
_print("%d",f>f);
_print("%d",(0==strcmp(s,"abc")));
_print("%d",_getkey());
_print("%d%d%d%d%d%d",_key(0),_key(2),_char(1),_getchar(),_collision(1,2),_3d_collision(1,2,3));
_print("%d%d%d%d%d%d",_user_menu(1,2),_tocyid(s),_touser(s),_dialog(1,s,NULL,0),_nextfile(s),_filelist(1,2,s,_ptr_main_module->m_process));
_print("%d%d%d%d",_eof(1),File_exists(s),strlen(s),_wrap(s,1,2,3,4,5,6));
_destroy_krn();
return 0;
}
