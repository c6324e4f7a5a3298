@globals
int  i;
int  j;
long  l;
fixed  f;
fixed  g;
@main
if (f>fixed_from_string("0.5"))
{
_print("%d",1);
}
;
if (fixed_from_int(i)==f)
{
_print("%d",2);
}
;
if (fixed_from_string("0.7")>fixed_from_string("0.5"))
{
_print("%d",3);
}
;
if (fixed_from_int(l)<=g)
{
_print("%d",4);
}
;
if (f!=fixed_from_int(2))
{
_print("%d",5);
}
;
while(f>=g&&i) {
_escape(0);
f=fixed_from_int(!g);
i=!f;
}
i=f||g;
i=i<j;
i=i==j;
@end
