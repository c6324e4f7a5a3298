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
int  k;
fixed  f;
char  c;
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
k=0;
k=1;
k=2;
k=3;
k=1;
k=2;
k=0;
k=_true_;
k=_false_;
k=error;
k=ALIGN_LEFT;
k=ALIGN_CENTER;
k=ALIGN_RIGHT;
k=WRAP_CHAR;
k=WRAP_WORD;
k=KEY_UP;
k=KEY_DOWN+KEY_LEFT;
f=fixed_from_int(KEY_ESC);
k=42;
f=fixed_from_string("2.25");
f=fixed_from_int(3);
k=fixed_to_int(fixed_from_string("1.75"));
c='A';
c='\'';
c='"';
if (c=='\'')
{
k=1;
}
;
_destroy_krn();
return 0;
}
