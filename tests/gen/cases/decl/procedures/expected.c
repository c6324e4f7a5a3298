@globals
long  y;
char s[8];
int  r;
extern int add(int a, long *b, char *c);
extern void tick();
extern void half(fixed q);
extern void nothing();
int add(int a, long *b, char *c)
{
int _add=0;
_add=a;
if (a<0)
{
return _add;
}
;
(*b)=(*b)+a;
if ((*b)>9)
{
return _add;
}
;
_add=c[0];
return _add;
}
void tick()
{
r=r+1;
return;
return;
}
void half(fixed q)
{
r=fixed_to_int(q);
return;
}
void nothing()
{
tick();
return;
}
@main
r=add(1,&y,s);
add(1,&y,s);
tick();
nothing();
@end
