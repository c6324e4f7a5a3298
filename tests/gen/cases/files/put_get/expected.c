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
char s[20];
char  c;
int  n;
long  l;
fixed  f;
char m[3][10];
int w[4][5];
int  k;
int  *v=0;
short __v;
extern void save(int *a, long b);
void save(int *a, long b)
{
_put(1,-1,a,sizeof(short));
_get(1,3,&a[2],sizeof(short));
_get(1,-1,&b,sizeof(long));
return;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
k=6;
 if (v==0) {v=(int *)calloc(k, sizeof(int));}
_put(1,0,&s,20*sizeof(char));
_get(1,-1,&s,20*sizeof(char));
_put(1,-1,&s[4],sizeof(char));
_get(2,10,-1,-1);
_put(2,n*4,-1,-1);
_put(1,-1,&c,sizeof(char));
_get(1,n,&n,sizeof(short));
_put(1,-1,&l,sizeof(long));
_get(1,-1,&f,sizeof(fixed));
_put(1,-1,&m,3*10*sizeof(char));
_get(1,-1,&m[2],10*sizeof(char));
_get(1,-1,&m[2][3],sizeof(char));
_put(1,-1,&w,4*5*sizeof(short));
_put(1,-1,&w[1],5*sizeof(short));
_put(1,-1,&w[1][1],sizeof(short));
_get(3,-1,v,k*sizeof(short));
_put(3,1,&v[1],sizeof(short));
_destroy_krn();
return 0;
}
