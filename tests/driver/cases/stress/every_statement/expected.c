/*
 * Expected C for a program that uses a broad range of statements: a prologue of flag globals, a
 * struct and variables of each kind, and three functions. A main body follows that goes through
 * expressions, IF chains, counted and WHILE loops, GOTO and switches, printing, input, files,
 * strings, drawing, sprites, 3D, sound, menus and messages. Most BASIC statements come out as one
 * call to an underscore-prefixed runtime function.
 */
#include "krnuser.h"
int _true=1;
int _true_=1;
int _false_=0;
int _c_coords=0;
int _n_sprites=16;
int _n_3dsprites=8;
int _n_rooms=2;
int error=0;
int _show_=0;
int krn_decimals=2;
int _escape_=1;
int _help_=1;
int _multitask_=1;
struct pt {
int  x;
char name[12];
};
int  i;
long  n;
fixed  f;
char  c;
char s[20];
char t[20];
int a[3][4];
int  *v=0;
short __v;
struct pt  p;
struct pt ps[10];
/**/static int counter;
extern int add(int x, long *y, char *z);
extern void tick();
extern void onmessage(long cyid, int msgno, char *buffer);
int add(int x, long *y, char *z)
{
/* _add holds the result, so the early return taken when k>10 and the one at the end both give k. */
int _add=0;
int  k;
k=x+strlen(z);
(*y)=(*y)+k;
_add=k;
if (k>10)
{
return _add;
}
;
return _add;
}
void tick()
{
_cls();
return;
}
void onmessage(long cyid, int msgno, char *buffer)
{
_print("%s",buffer);
return;
}
@main
 if (v==0) {__v=i+1; v=(int *)calloc(__v, sizeof(int));}
i=add(1,&n,s)*2%7;
/* Fixed values multiply, divide and take literals through fixed_ helpers, while + and - stay plain
   C operators. */
f=fixed_multiply(f,fixed_from_int(2))+fixed_divide(fixed_from_string("1.5"),f)-fixed_sin(f)+fixed_sqrt(f)+_pow(f,fixed_from_string("2.0"));
i=_abs(i)+_int(f)+_rnd(10)+_stringwidth(s);
strcpy(s,"text\\n");
c='A';
if ((0==strcmp(s,t))&&!i<3||f>=fixed_from_string("1.5"))
{
a[1][2]=p.x;
}
else if ((0!=strcmp(s,"x")))
{
strcpy(ps[2].name,"b");
}
else {
v[0]=error+_true_-_false_;
}
i=10;
while(_true) {
/* The step lives in _incr01 and its sign picks which break test applies: with -1 the loop stops
   once i is below 1, but here the i==5 test leaves first, after i took 10, 9, 8, 7, 6, 5. */
int _incr01 = -1;
_escape(0);
if (_incr01<0 && i<1) break;
if (_incr01>0 && i>1) break;
if (i==5)
{
break;
}
;
while(n<100) {
_escape(0);
n=n+i;
if (n>50)
{
break;
}
;
}
_incr01=-1;
i+=_incr01;
}
goto done;
done:
switch(i) {
case 1: goto done;
case 2: break;
case 3: goto done;
}
;
switch(i) {
case 1: tick(); break;
case 2: tick(); break;
}
;
tick();
tick();
_print("%s%d%ld%s%c%c","i=",i,n,fixed_print(f,krn_decimals),c,s[1]);
_print("");
_printno(1,"%s",s);
_printxy(1,2,"%d",i);
_sprint(t, "%s%ld","n=",n);
_input_int(&i,NULL);
_input_string(s,20,"name? ");
_input_char(&s[3],1,NULL);
_inputxy_fixed(1,2,&f,"f? ");
_inputxy_long(1,2,&n,NULL);
_open(1,"data",1);
_put(1,0,&s,20*sizeof(char));
_put(1,-1,&i,sizeof(short));
_get(1,4,&n,sizeof(long));
_get(1,5,-1,-1);
_close(1);
_close(-1);
_findfile("*.dat");
i=_eof(1)+File_exists("data")+_nextfile(t)+_filelist(0,4,t,_ptr_main_module->m_process);
File_remove("data");
File_rename("a","b");
_load("level");
_mid(s,t,2,-1);
_mid(s,t,2,3);
_right(s,t,3);
_tokenize(s,",",t,s,NULL);
/**/counter++;
_line(1,2,3,4);
_point(1,2);
_rect(1,2,3,4);
_rectfill(1,2,3,4);
_circle(1,2,3);
_circfill(1,2,3);
_ink(3);
_paper(0);
_font(1);
_page(0);
_pagecopy(0,1,0,0,10,10);
_sprite(1,NULL);
_sprite(1,s);
_sprite_get(1,&i,&i,&i,&i,&i,&i);
_move(1,2,3,0,0);
_move(1,2,3,1,0);
_move(1,2,3,4,5);
_redraw(-1);
_redraw(1);
_redraw(-1);
_redraw(-2);
_3d_room(1);
_3d_sprite(1,2);
_3d_redraw();
_3d_wall(1,2,3,4,5);
_3d_move(0,1,2,3);
_3d_rmove(1,1,2,3);
_3d_get(1,&i,&i,&i);
_beep(1);
_music(0,0,"tune");
_music(2,1,NULL);
_music(1,0,NULL);
_vibrate(10);
_keyclick(1);
_update_high_scores(100);
_show_high_scores();
_wait(10);
_menu(1000, 1000, &i,"one","two",NULL);
_menu(1,2, &i,"one",NULL);
_msg_send(1,2,s,3);
i=_key(0)+_key(KEY_UP)+_getkey()+_char(1)+_getchar()+_collision(1,2)+_3d_collision(1,2,3);
i=_user_menu(1,2)+_tocyid(s)+_dialog(1,s,NULL,0)+_dialog(1,s,t,20);
i=_wrap(s,1,2,3,4,ALIGN_LEFT,WRAP_WORD)+_stringheight(s)+ALIGN_CENTER+ALIGN_RIGHT+2+1;
_exit_basic(0);
@end
