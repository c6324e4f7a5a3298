/* A parameterless function's name used as a value becomes a call, both in main and inside another
   procedure. */
@globals
int  y;
fixed  f;
extern int getcount();
extern void user();
extern fixed later();
int getcount()
{
int _getcount=0;
_getcount=7;
return _getcount;
}
void user()
{
y=getcount();
return;
}
fixed later()
{
fixed _later=0;
_later=fixed_from_int(1);
return _later;
}
@main
y=getcount();
y=getcount()+1;
f=later();
f=later();
f=later();
@end
