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
char s[40];
char t[40];
char u[40];
int  n;
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
_mid(t,u,5,-1);
_mid(t,s,n,n+1);
_right(u,t,n);
n=strlen(s)+strlen("abc");
_tokenize(s,",",t,NULL);
_tokenize(s," ;",t,u,s,NULL);
_destroy_krn();
return 0;
}
