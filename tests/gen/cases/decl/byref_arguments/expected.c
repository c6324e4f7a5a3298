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
long  y;
long arr[4];
struct pt {
long  x;
};
struct pt  p;
extern void inc(long *n);
extern void twice(long *n, long v);
extern long total();
void inc(long *n)
{
(*n)=(*n)+1;
return;
}
void twice(long *n, long v)
{
inc(&(*n));
inc(&v);
return;
}
long total()
{
long _total=0;
inc(&_total);
return _total;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
inc(&y);
inc(&arr[2]);
inc(&p.x);
twice(&y,5);
_destroy_krn();
return 0;
}
