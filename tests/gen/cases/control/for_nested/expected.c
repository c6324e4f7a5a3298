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
int  x;
int  i;
int  j;
extern void s();
void s()
{
int  k;
k=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && k<2) break;
if (_incr01>0 && k>2) break;
_incr01=1;
k+=_incr01;
}
return;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<3) break;
if (_incr01>0 && i>3) break;
j=10;
while(_true) {
int _incr02 = -1;
_escape(0);
if (_incr02<0 && j<1) break;
if (_incr02>0 && j>1) break;
x=x+j;
_incr02=-1;
j+=_incr02;
}
j=1;
while(_true) {
int _incr02 = 1;
_escape(0);
if (_incr02<0 && j<i) break;
if (_incr02>0 && j>i) break;
x=x-j;
_incr02=1;
j+=_incr02;
}
_incr01=1;
i+=_incr01;
}
i=10;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<1) break;
if (_incr01>0 && i>1) break;
_incr01=1;
i+=_incr01;
}
_destroy_krn();
return 0;
}
