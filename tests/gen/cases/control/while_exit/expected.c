@globals
int  x;
int  i;
@main
while(x<10) {
_escape(0);
x=x+1;
if (x>5)
{
break;
}
;
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<x) break;
if (_incr01>0 && i>x) break;
if (i>2)
{
break;
}
while(i) {
_escape(0);
break;
}
_incr01=1;
i+=_incr01;
}
}
_exit_basic(0);
@end
