@globals
int  a;
int  x;
int  i;
@main
if (a)
{
x=1;
}
;
if (a)
{
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<3) break;
if (_incr01>0 && i>3) break;
x=x+i;
_incr01=1;
i+=_incr01;
}
}
;
x=0;
@end
