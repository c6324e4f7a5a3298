/* A function's result lives in its underscore-prefixed local: the bare name y=_sq reads it, and
   sq(3) calls the function. */
@globals
extern int sq(int x);
extern fixed half();
int sq(int x)
{
int _sq=0;
int  y;
_sq=x*x;
y=_sq;
y=sq(3);
return _sq;
}
fixed half()
{
fixed _half=0;
_half=fixed_from_int(1);
if (_half>fixed_from_int(2))
{
_half=fixed_divide(_half,fixed_from_int(2));
}
;
return _half;
}
@main
@end
