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
int  late;
extern void fill(int k);
void fill(int k)
{
char  *buf=0;
short __buf;
long  t;
int  i;
n=k;
 if (buf==0) {buf=(char *)calloc(k, sizeof(char));}
if (k>1)
{
t=k;
}
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<k) break;
if (_incr01>0 && i>k) break;
buf[i]=0;
_incr01=1;
i+=_incr01;
}
return;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
late=1;
fill(5);
_destroy_krn();
return 0;
}
