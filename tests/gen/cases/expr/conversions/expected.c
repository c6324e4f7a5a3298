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
int  k;
fixed  f;
fixed  g;
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
f=fixed_from_int(i);
i=fixed_to_int(f);
f=fixed_from_int(i)+f;
i=fixed_to_int(fixed_from_int(i)+f);
f=fixed_from_int(i*i);
f=fixed_divide(f,fixed_from_int(i));
i=fixed_to_int(f%fixed_from_int(3));
f=f%fixed_from_int(i);
i=!f;
f=fixed_from_int(!f);
k=f&&g;
k=f||i;
k=f==g;
k=f!=fixed_from_int(i);
k=f>fixed_from_int(1);
k=fixed_to_int(-f);
f=fixed_from_int(-i);
k=fixed_to_int((f));
f=fixed_from_int((i));
_destroy_krn();
return 0;
}
