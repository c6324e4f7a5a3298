/* Expected C: globals, then a loop printing s and x for x from 1 to 3. */
@globals
char s[20];
int  x;
/**/int y;
@main
strcpy(s,"text");
x=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && x<3) break;
if (_incr01>0 && x>3) break;
_print("%s%d",s,x);
_incr01=1;
x+=_incr01;
}
/**/x++;
x=1;
_keyclick(1);
@end
