/* The counters i and j appear only as int declarations, i local to s1 and j global. The fixed
   parameter q is compared and stepped through fixed conversions. The global int g steps as a plain
   int. */
@globals
int  g;
int  j;
extern void s1(fixed q);
void s1(fixed q)
{
int  i;
if (g==0)
{
i=1;
/* Each pass sets the step and then breaks once the counter is past the limit in the step's
   direction. Counting 1 to 3 by 1, i=4 gives 4>3 and ends the loop. */
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<3) break;
if (_incr01>0 && i>3) break;
_incr01=1;
i+=_incr01;
}
}
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<2) break;
if (_incr01>0 && i>2) break;
_incr01=1;
i+=_incr01;
}
q=fixed_from_int(1);
while(_true) {
fixed _incr01 = fixed_from_int(1);
_escape(0);
if (_incr01<0 && q<fixed_from_int(2)) break;
if (_incr01>0 && q>fixed_from_int(2)) break;
_incr01=fixed_from_int(1);
q+=_incr01;
}
g=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && g<2) break;
if (_incr01>0 && g>2) break;
_incr01=1;
g+=_incr01;
}
_print("%d",i);
return;
}
@main
j=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && j<2) break;
if (_incr01>0 && j>2) break;
_incr01=1;
j+=_incr01;
}
j=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && j<2) break;
if (_incr01>0 && j>2) break;
_incr01=1;
j+=_incr01;
}
_print("%d",j);
@end
