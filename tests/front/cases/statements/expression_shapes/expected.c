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
int  a;
int  b;
int  c;
int  d;
fixed  f;
fixed  g;
fixed  h;
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
if (a<b&&c>d)
{
a=b==c;
}
f=f+fixed_from_int(g<h);
_destroy_krn();
return 0;
}
