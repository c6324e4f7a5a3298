@globals
int  k;
extern void s1();
extern void s2();
void s1()
{
k=1;
return;
}
void s2()
{
k=2;
return;
}
@main
switch(k) {
case 1: s1(); break;
case 2: s2(); break;
}
;
switch(k) {
case 1: s2(); break;
}
;
@end
