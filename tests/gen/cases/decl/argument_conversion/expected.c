@globals
fixed  f;
int  i;
char  c;
long  l;
extern fixed area(fixed r);
extern int half(int v, long w);
extern void bump(int *d, char k);
fixed area(fixed r)
{
fixed _area=0;
_area=r;
return _area;
}
int half(int v, long w)
{
int _half=0;
_half=v;
return _half;
}
void bump(int *d, char k)
{
c=k;
return;
}
@main
f=area(fixed_from_int(2));
f=area(fixed_from_int(2));
f=area(fixed_from_int(i));
f=area(fixed_from_int(c));
f=area(fixed_from_int(l));
f=area(f);
i=half(fixed_to_int(f),fixed_to_int(f));
i=half(i,l);
bump(&i,fixed_to_int(f));
@end
