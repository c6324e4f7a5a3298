@globals
int  a;
int  b;
int  x;
@main
if (a)
{
x=1;
}
else if (b)
{
x=2;
}
else {
x=3;
}
@end
