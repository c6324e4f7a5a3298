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
int  i;
int  j;
int  k;
fixed  f;
fixed  g;
fixed  h;
char s[8];
char t[8];
char u[8];
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
h=f+fixed_from_int(i*j);
h=fixed_from_int(i-j)-f;
h=fixed_multiply(fixed_from_int(i%j),f);
h=fixed_multiply(f,fixed_from_int(g&&h));
k=i||!f&&j;
k=fixed_from_int(!f)==g;
h=fixed_multiply(fixed_from_int(-i),f);
k=i<j<k;
h=f+fixed_from_int(g<fixed_multiply(h,fixed_from_int(i)));
k=i<j&&j>k;
k=i==j<k;
h=fixed_from_int(!f<g);
h=fixed_from_int(-f<g+fixed_from_int(i));
h=fixed_multiply(fixed_from_int((i+j)),f);
_destroy_krn();
return 0;
}
