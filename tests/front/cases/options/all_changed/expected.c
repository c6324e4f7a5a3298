#include "krnuser.h"
int _true=1;
int _true_=1;
int _false_=0;
int _c_coords=1;
int _n_sprites=64;
int _n_3dsprites=4;
int _n_rooms=2;
int error=0;
int _show_=0;
int krn_decimals=2;
int _escape_=1;
int _help_=1;
int _multitask_=0;
void onmessage(long cyid, int msgno, char *buffer)
{}
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=0;
_help_=0;
_multitask_=0;
_print("%s","a\\b");
_print("%s","a\n");
while(1) {
_print("%s","c\\d");
}
@end
