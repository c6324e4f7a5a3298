@globals
int  x;
extern void count(int *n, int m);
void count(int *n, int m)
{
(*n)=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && (*n)<m) break;
if (_incr01>0 && (*n)>m) break;
x=(*n);
_incr01=1;
(*n)+=_incr01;
}
m=m;
while(_true) {
int _incr01 = -1;
_escape(0);
if (_incr01<0 && m<1) break;
if (_incr01>0 && m>1) break;
_incr01=-1;
m+=_incr01;
}
return;
}
@main
@end
