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
struct inner {
fixed  v;
char code[4];
};
struct pt {
char name[12];
int  x;
int grid[2][3];
struct inner  in;
};
struct pt  p;
struct pt  q;
struct pt ps[5];
int  i;
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
_print("%s",p.name);
_print("%c",p.name[3]);
_print("%s",ps[i].name);
_print("%d",ps[2].x);
_print("%d",p.grid[1][2]);
p=q;
ps[1]=p;
p.in.v=fixed_from_int(2);
i=fixed_to_int(ps[i].in.v);
_print("%s",p.in.code);
_print("%c",ps[i].in.code[0]);
strcpy(p.name,"bob");
if ((0==strcmp(ps[i].name,p.name)))
{
i=1;
}
;
_destroy_krn();
return 0;
}
