@globals
int  a;
int  b;
int  c;
int  d;
fixed  f;
fixed  g;
fixed  h;
@main
if (a<b&&c>d)
{
a=b==c;
}
f=f+fixed_from_int(g<h);
@end
