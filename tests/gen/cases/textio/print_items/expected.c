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
char  c;
int  n;
long  l;
fixed  f;
char s[20];
char m[3][10];
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
_print("%s","Hello");
_print("%c",'x');
_print("%c",c);
_print("%d",n);
_print("%d",42);
_print("%ld",l);
_print("%s",fixed_print(f,krn_decimals));
_print("%s",fixed_print(fixed_from_string("2.5"),krn_decimals));
_print("%s",s);
_print("%c",s[3]);
_print("%s",m[1]);
_print("%c",m[1][2]);
_print("%d%d",n,n);
_print("");
_print("%s%d%s%s%c%ld%s","n=",n," f=",fixed_print(f,krn_decimals),';',l,s);
_destroy_krn();
return 0;
}
