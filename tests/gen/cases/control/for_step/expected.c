@globals
int  x;
int  i;
@main
i=1;
while(_true) {
int _incr01 = 2;
_escape(0);
if (_incr01<0 && i<10) break;
if (_incr01>0 && i>10) break;
x=x+i;
_incr01=2;
i+=_incr01;
}
@end
