@globals
int  n;
int  late;
extern void fill(int k);
void fill(int k)
{
char  *buf=0;
short __buf;
long  t;
int  i;
n=k;
 if (buf==0) {__buf=k; buf=(char *)calloc(__buf, sizeof(char));}
if (k>1)
{
t=k;
}
i=1;
while(_true) {
int _incr01 = 1;
_escape(0);
if (_incr01<0 && i<k) break;
if (_incr01>0 && i>k) break;
buf[i]=0;
_incr01=1;
i+=_incr01;
}
return;
}
@main
late=1;
fill(5);
@end
