@globals
fixed  f;
int  i;
extern fixed later(int a);
extern fixed half();
extern int count(int n);
fixed later(int a)
{
fixed _later=0;
_later=fixed_from_int(a/4);
return _later;
}
fixed half()
{
fixed _half=0;
_half=fixed_from_string("0.5");
return _half;
}
int count(int n)
{
int _count=0;
_count=n;
return _count;
}
@main
f=later(2);
i=fixed_to_int(later(1));
_print("%s",fixed_print(later(1),krn_decimals));
_print("%s%s",fixed_print(later(1)+fixed_from_int(1),krn_decimals),fixed_print(fixed_from_int(i)+later(3),krn_decimals));
f=half();
f=half()+fixed_from_int(1);
if (later(1)>fixed_from_string("0.5"))
{
i=1;
}
;
i=count(1);
f=later(5);
i=fixed_to_int(later(5));
@end
