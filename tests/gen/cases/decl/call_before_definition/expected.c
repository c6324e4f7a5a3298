@globals
fixed  f;
extern void first();
extern fixed later(int a);
void first()
{
f=f;
return;
}
fixed later(int a)
{
fixed _later=0;
_later=fixed_from_int(a);
return _later;
}
@main
f=later(1);
f=later(2);
@end
