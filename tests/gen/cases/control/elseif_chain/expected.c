@globals
int  a;
int  x;
@main
if (a>1)
{
x=1;
}
else if (a>2)
{
x=2;
}
else if (a>3)
{
if (x)
{
}
}
@end
