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
extern void first();
extern fixed later(int a);
void first()
{
f=f;
return;
}
fixed later(int a)
{
fixed _later=0;
_later=fixed_from_int(a);
return _later;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
f=later(1);
f=later(2);
_destroy_krn();
return 0;
}
