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
int  y;
int  z;
extern void pick(int *choice, int *a, int b, int *c);
void pick(int *choice, int *a, int b, int *c)
{
_menu(1000, 1000, &(*choice),"one","two",NULL);
_menu(10,20, &(*choice),"one",NULL);
_3d_get(1,&(*a),&b,&(*c));
return;
}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
_menu(1000, 1000, &x,"one",NULL);
_3d_get(2,&x,&y,&z);
_destroy_krn();
return 0;
}
