/* Sub and function definitions, empty if/else-if/else blocks, then a call. */
@globals
extern void s();
extern int f();
void s()
{
_cls();
return;
}
int f()
{
int _f=0;
_f=1;
return _f;
}
@main
if (1)
{
}
if (2)
{
}
else if (3)
{
}
else {
}
s();
@end
