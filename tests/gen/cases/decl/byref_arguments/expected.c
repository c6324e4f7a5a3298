@globals
long  y;
long arr[4];
struct pt {
long  x;
};
struct pt  p;
extern void inc(long *n);
extern void twice(long *n, long v);
extern long total();
void inc(long *n)
{
(*n)=(*n)+1;
return;
}
void twice(long *n, long v)
{
inc(&(*n));
inc(&v);
return;
}
long total()
{
long _total=0;
inc(&_total);
return _total;
}
@main
inc(&y);
inc(&arr[2]);
inc(&p.x);
twice(&y,5);
@end
