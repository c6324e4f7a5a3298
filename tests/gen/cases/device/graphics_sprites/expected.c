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
int  w;
int  h;
int  fr;
int  fl;
char img[64];
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=1;
_help_=1;
_multitask_=1;
_cls();
_ink(3);
_paper(0);
_font(1);
_line(0,0,x,y+1);
_point(x,y);
_rect(1,2,30,40);
_rectfill(1,2,30,40);
_circle(80,50,10);
_circfill(80,50,x*2);
_page(1);
_pagecopy(1,0,0,0,160,100);
_sprite(1,NULL);
_sprite(2,img);
_sprite_get(1,&x,&y,&w,&h,&fr,&fl);
_move(1,x,y,0,0);
_move(1,x,y,2,0);
_move(1,x,y,2,1);
_redraw(-1);
_redraw(-1);
_redraw(-2);
_redraw(x-1);
_destroy_krn();
return 0;
}
