@globals
fixed  f;
int  i;
int v[4];
int m[2][3];
char s[8];
char  *d=0;
short __d;
extern void tick();
void tick()
{
_cls();
return;
}
@main
 if (d==0) {__d=fixed_to_int(f); d=(char *)calloc(__d, sizeof(char));}
_print("%d%d",v[fixed_to_int(f)],m[fixed_to_int(f)][i]);
_mid(s,s,fixed_to_int(f),fixed_to_int(f));
_right(s,s,fixed_to_int(f));
_open(0,"a",fixed_to_int(f));
_printno(fixed_to_int(f),"%d",i);
_put(fixed_to_int(f),fixed_to_int(f),&i,sizeof(short));
_get(fixed_to_int(f),fixed_to_int(f),&s,8*sizeof(char));
_close(fixed_to_int(f));
switch(fixed_to_int(f)) {
case 1: goto a;
}
;
a:
switch(fixed_to_int(f)) {
case 1: tick(); break;
}
;
_line(fixed_to_int(f),i,fixed_to_int(f),i);
_printxy(fixed_to_int(f),fixed_to_int(f),"%s","x");
_inputxy_int(fixed_to_int(f),fixed_to_int(f),&i,NULL);
_wait(fixed_to_int(f));
i=_key(fixed_to_int(f));
_menu(fixed_to_int(f),fixed_to_int(f), &i,"x",NULL);
@end
