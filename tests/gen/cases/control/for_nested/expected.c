@globals
int  x;
int  i;
int  j;
extern void s();
void s()
{
int  k;
k=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && k<2) break;
if (_incr01>0 && k>2) break;
_incr01=1;
k+=_incr01;
}
return;
}
@main
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<3) break;
if (_incr01>0 && i>3) break;
j=10;
while(_true) {
int _incr02 = -1;
_escape(0);
if (_incr02<0 && j<1) break;
if (_incr02>0 && j>1) break;
x=x+j;
_incr02=-1;
j+=_incr02;
}
j=1;
while(_true) {
int _incr02 = 1;
_escape(0);
if (_incr02<0 && j<i) break;
if (_incr02>0 && j>i) break;
x=x-j;
_incr02=1;
j+=_incr02;
}
_incr01=1;
i+=_incr01;
}
i=10;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<1) break;
if (_incr01>0 && i>1) break;
_incr01=1;
i+=_incr01;
}
@end
