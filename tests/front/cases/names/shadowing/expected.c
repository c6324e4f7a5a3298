/* A local or parameter named n hides the global n with its own type (long, fixed or char).
   Procedures without one use the global int. */
@globals
int  n;
extern void loc();
extern void locfixed();
extern void par(char n);
extern void parfixed(fixed n);
extern void other();
void loc()
{
long  n;
_print("%ld",n);
return;
}
void locfixed()
{
fixed  n;
n=n+fixed_from_int(1);
return;
}
void par(char n)
{
_print("%c",n);
return;
}
void parfixed(fixed n)
{
n=n+fixed_from_int(1);
return;
}
void other()
{
n=fixed_to_int(fixed_from_string("1.5"));
_print("%d",n);
return;
}
@main
n=fixed_to_int(fixed_from_string("1.5"));
_print("%d",n);
@end
