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
int  *v=0;
short __v;
long m[2+1][4];
extern void p(int *a);
void p(int *a)
{
_put(1,-1,a,sizeof(short));
_get(1,-1,&a[2],sizeof(short));
return;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
 if (v==0) {v=(int *)calloc(n+1, sizeof(int));}
_put(1,-1,v,(n+1)*sizeof(short));
_get(1,5,&m,(2+1)*4*sizeof(long));
_get(1,-1,&m[1],4*sizeof(long));
_destroy_krn();
return 0;
}
