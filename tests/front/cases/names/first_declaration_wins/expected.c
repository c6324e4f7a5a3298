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
fixed  n;
extern void locals();
extern void params(fixed k, int k);
extern fixed half(int half);
void locals()
{
fixed  k;
int  k;
k=k+fixed_from_int(1);
return;
}
void params(fixed k, int k)
{
k=k+fixed_from_int(1);
return;
}
fixed half(int half)
{
fixed _half=0;
int  half;
_half=fixed_from_int(1);
return _half;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
n=fixed_to_int(fixed_from_string("1.5"));
_destroy_krn();
return 0;
}
