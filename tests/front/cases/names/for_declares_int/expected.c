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
int  g;
int  j;
extern void s1(fixed q);
void s1(fixed q)
{
int  i;
if (g==0)
{
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<3) break;
if (_incr01>0 && i>3) break;
_incr01=1;
i+=_incr01;
}
}
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<2) break;
if (_incr01>0 && i>2) break;
_incr01=1;
i+=_incr01;
}
q=fixed_from_int(1);
while(_true) {
fixed _incr01 = fixed_from_int(1);
_escape(0);
if (_incr01<0 && q<fixed_from_int(2)) break;
if (_incr01>0 && q>fixed_from_int(2)) break;
_incr01=fixed_from_int(1);
q+=_incr01;
}
g=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && g<2) break;
if (_incr01>0 && g>2) break;
_incr01=1;
g+=_incr01;
}
_print("%d",i);
return;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
j=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && j<2) break;
if (_incr01>0 && j>2) break;
_incr01=1;
j+=_incr01;
}
j=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && j<2) break;
if (_incr01>0 && j>2) break;
_incr01=1;
j+=_incr01;
}
_print("%d",j);
_destroy_krn();
return 0;
}
