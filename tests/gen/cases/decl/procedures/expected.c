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
char s[8];
int  r;
extern int add(int a, long *b, char *c);
extern void tick();
extern void half(fixed q);
extern void nothing();
int add(int a, long *b, char *c)
{
int _add=0;
_add=a;
if (a<0)
{
return _add;
}
;
(*b)=(*b)+a;
if ((*b)>9)
{
return _add;
}
;
_add=c[0];
return _add;
}
void tick()
{
r=r+1;
return;
return;
}
void half(fixed q)
{
r=fixed_to_int(q);
return;
}
void nothing()
{
tick();
return;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
r=add(1,&y,s);
add(1,&y,s);
tick();
nothing();
_destroy_krn();
return 0;
}
