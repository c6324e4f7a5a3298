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
int  last;
extern void onmessage(long cyid, int msgno, char *buffer);
void onmessage(long cyid, int msgno, char *buffer)
{
last=msgno;
return;
}
@main
@end
