@globals
int  a;
int  z;
int  q;
main() {
TRACE("Created by KRN Version 5b");
_init_krn();
_escape_=0;
_help_=1;
_multitask_=1;
if (a)
{
}
;
if (a)
{
}
;
q=1;
if (a)
{
}
;
while(a) {
}
if (a)
{
}
;
@end
