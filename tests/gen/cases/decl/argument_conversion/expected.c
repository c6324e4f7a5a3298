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
fixed  f;
int  i;
char  c;
long  l;
extern fixed area(fixed r);
extern int half(int v, long w);
extern void bump(int *d, char k);
fixed area(fixed r)
{
fixed _area=0;
_area=r;
return _area;
}
int half(int v, long w)
{
int _half=0;
_half=v;
return _half;
}
void bump(int *d, char k)
{
c=k;
return;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
f=area(fixed_from_int(2));
f=area(fixed_from_int(2));
f=area(fixed_from_int(i));
f=area(fixed_from_int(c));
f=area(fixed_from_int(l));
f=area(f);
i=half(fixed_to_int(f),fixed_to_int(f));
i=half(i,l);
bump(&i,fixed_to_int(f));
_destroy_krn();
return 0;
}
