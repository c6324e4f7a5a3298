@globals
long  y;
extern void inc(long *n);
void inc(long *n)
{
(*n)=(*n)+1;
return;
}
@main
y=1;
