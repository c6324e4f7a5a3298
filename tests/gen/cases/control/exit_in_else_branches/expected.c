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
if (i==1)
{
x=1;
}
else if (i==2)
{
break;
}
else {
break;
}
_incr01=1;
i+=_incr01;
}
while(x) {
_escape(0);
if (x)
{
}
else if (x==2)
{
break;
}
else {
break;
}
}
_destroy_krn();
return 0;
}
