@globals
long  y;
extern long one();
extern void inc(long *n);
long one()
{
long _one=0;
_one=1;
return _one;
}
void inc(long *n)
{
(*n)=(*n)+1;
return;
}
@main
