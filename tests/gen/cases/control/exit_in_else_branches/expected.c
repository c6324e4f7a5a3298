@globals
int  x;
int  i;
@main
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<3) break;
if (_incr01>0 && i>3) break;
if (i==1)
{
x=1;
}
else if (i==2)
{
break;
}
else {
break;
}
_incr01=1;
i+=_incr01;
}
while(x) {
_escape(0);
if (x)
{
}
else if (x==2)
{
break;
}
else {
break;
}
}
@end
