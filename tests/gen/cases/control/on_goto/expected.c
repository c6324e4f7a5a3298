@globals
int  k;
@main
switch(k) {
case 1: goto a;
case 2: break;
case 3: goto c;
}
;
a:
c:
switch(k) {
case 1: goto c;
}
;
@end
