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
extern int sq(int x);
extern fixed half();
int sq(int x)
{
int _sq=0;
int  y;
_sq=x*x;
y=_sq;
y=sq(3);
return _sq;
}
fixed half()
{
fixed _half=0;
_half=fixed_from_int(1);
if (_half>fixed_from_int(2))
{
_half=fixed_divide(_half,fixed_from_int(2));
}
;
return _half;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
_destroy_krn();
return 0;
}
