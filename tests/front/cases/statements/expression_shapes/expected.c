/* A comparison inside a fixed assignment yields an int, so fixed_from_int wraps it. */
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
f=fixed_from_int(f+g<h);
@end
