@globals
int  x;
int  i;
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=0;
_help_=1;
_multitask_=1;
i=1;
while(_true) {
int _incr01 = 1;
if (_incr01<0 && i<2) break;
if (_incr01>0 && i>2) break;
while(x) {
}
_incr01=1;
i+=_incr01;
}
while(x<2) {
x=x+1;
}
@end
