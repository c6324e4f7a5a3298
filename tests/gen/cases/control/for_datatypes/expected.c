@globals
fixed  f;
long  l;
char  c;
int  i;
int  k;
extern void s(fixed *d);
void s(fixed *d)
{
(*d)=fixed_from_int(1);
while(_true) {
fixed _incr01 = fixed_from_int(1);
_escape(0);
if (_incr01<0 && (*d)<fixed_from_int(2)) break;
if (_incr01>0 && (*d)>fixed_from_int(2)) break;
_incr01=fixed_from_int(1);
(*d)+=_incr01;
}
return;
}
@main
f=fixed_from_int(0);
while(_true) {
fixed _incr01 = fixed_from_string("0.25");
_escape(0);
if (_incr01<0 && f<fixed_from_int(1)) break;
if (_incr01>0 && f>fixed_from_int(1)) break;
_incr01=fixed_from_string("0.25");
f+=_incr01;
}
f=fixed_from_int(3);
while(_true) {
fixed _incr01 = fixed_from_int(-1);
_escape(0);
if (_incr01<0 && f<fixed_from_int(1)) break;
if (_incr01>0 && f>fixed_from_int(1)) break;
_incr01=fixed_from_int(-1);
f+=_incr01;
}
f=fixed_from_string("0.5");
while(_true) {
fixed _incr01 = fixed_from_int(1);
_escape(0);
if (_incr01<0 && f<fixed_from_int(2)) break;
if (_incr01>0 && f>fixed_from_int(2)) break;
_incr01=fixed_from_int(1);
f+=_incr01;
}
l=1;
while(_true) {
long _incr01 = 2;
_escape(0);
if (_incr01<0 && l<10) break;
if (_incr01>0 && l>10) break;
_incr01=2;
l+=_incr01;
}
c=1;
while(_true) {
char _incr01 = 1;
_escape(0);
if (_incr01<0 && c<3) break;
if (_incr01>0 && c>3) break;
_incr01=1;
c+=_incr01;
}
i=1;
while(_true) {
int _incr01 = fixed_to_int(f);
_escape(0);
if (_incr01<0 && i<fixed_to_int(f)) break;
if (_incr01>0 && i>fixed_to_int(f)) break;
_incr01=fixed_to_int(f);
i+=_incr01;
}
k=fixed_to_int(fixed_from_string("0.5"));
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && k<fixed_to_int(fixed_from_string("2.5"))) break;
if (_incr01>0 && k>fixed_to_int(fixed_from_string("2.5"))) break;
_incr01=1;
k+=_incr01;
}
@end
