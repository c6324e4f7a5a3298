@globals
long  y;
extern long one();
extern void twice(long v, long *n);
extern void run();
long one()
{
long _one=0;
_one=1;
return _one;
}
void twice(long v, long *n)
{
v=(*n);
return;
}
void run()
{
twice(1,&y);
