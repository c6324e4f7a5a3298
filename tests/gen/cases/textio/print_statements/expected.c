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
fixed  f;
char s[20];
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
_printno(1,"%s%d","x=",n);
_printno(n,"%s",fixed_print(f,krn_decimals));
_printxy(10,n+2,"%s%d%s","at ",n,fixed_print(f,krn_decimals));
_printxy(0,0,"%c",s[0]);
_sprint(s, "%d",n);
_sprint(s, "%s%s%c","f=",fixed_print(f,krn_decimals),'!');
_destroy_krn();
return 0;
}
