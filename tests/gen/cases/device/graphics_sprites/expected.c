@globals
int  x;
int  y;
int  w;
int  h;
int  fr;
int  fl;
char img[64];
@main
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
@end
