@globals
int  i;
int  j;
int  k;
fixed  f;
fixed  g;
fixed  h;
char s[20];
char t[20];
int a[3][4];
struct pt {
int  x;
};
struct pt  p;
extern void inc(int *n);
void inc(int *n)
{
(*n)=(*n)+1;
return;
}
@main
k=i+1;
f=fixed_multiply(f,fixed_from_int(2));
f=fixed_divide(fixed_from_string("1.5"),f);
k=fixed_to_int(f);
f=fixed_multiply(f,fixed_from_int((i+j)));
if (f<g)
{
k=1;
}
;
h=fixed_from_int(f+g<h);
strcpy(s,"abc");
if ((0==strcmp(s,t)))
{
k=2;
}
;
if ((0>strcmp(s,t)))
{
k=3;
}
;
a[i][j]=p.x;
g=fixed_sin(f);
k=_abs(i);
k=KEY_UP;
k=0;
i=!i;
@end
