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
int  y;
fixed  f;
extern int getcount();
extern void user();
extern fixed later();
int getcount()
{
int _getcount=0;
_getcount=7;
return _getcount;
}
void user()
{
y=getcount();
return;
}
fixed later()
{
fixed _later=0;
_later=fixed_from_int(1);
return _later;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
y=getcount();
y=getcount()+1;
f=later();
f=later();
f=later();
_destroy_krn();
return 0;
}
