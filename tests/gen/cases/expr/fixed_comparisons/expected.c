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
int  i;
int  j;
long  l;
fixed  f;
fixed  g;
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
if (f>fixed_from_string("0.5"))
{
_print("%d",1);
}
;
if (fixed_from_int(i)==f)
{
_print("%d",2);
}
;
if (fixed_from_string("0.7")>fixed_from_string("0.5"))
{
_print("%d",3);
}
;
if (fixed_from_int(l)<=g)
{
_print("%d",4);
}
;
if (f!=fixed_from_int(2))
{
_print("%d",5);
}
;
while(f>=fixed_from_int(g&&i)) {
_escape(0);
f=fixed_from_int(!g);
i=!f;
}
i=f||g;
i=i<j;
i=i==j;
_destroy_krn();
return 0;
}
