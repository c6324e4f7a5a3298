/* Duplicate declarations are all emitted, but uses take the first one's type: n is int, k is
   fixed. */
@globals
int  n;
fixed  n;
extern void locals();
extern void params(fixed k, int k);
extern fixed half(int half);
void locals()
{
fixed  k;
int  k;
k=k+fixed_from_int(1);
return;
}
void params(fixed k, int k)
{
k=k+fixed_from_int(1);
return;
}
fixed half(int half)
{
fixed _half=0;
int  half;
_half=fixed_from_int(1);
return _half;
}
@main
n=fixed_to_int(fixed_from_string("1.5"));
@end
