/* Each empty switch target becomes break, and the three labels close main. */
@globals
int  x;
@main
switch(x) {
case 1: goto a;
case 2: break;
case 3: goto c;
}
;
switch(x) {
case 1: break;
case 2: goto b;
}
;
a:
b:
c:
@end
