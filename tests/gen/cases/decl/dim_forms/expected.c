@globals
int  x;
char s[20];
int  n;
int  *v=0;
short __v;
long m[3][4];
fixed  inner;
struct pt {
int  x;
char name[12];
};
struct pt  p;
struct pt ps[10];
struct pt  *pv=0;
short __pv;
long  count;
@main
n=3;
 if (v==0) {__v=n; v=(int *)calloc(__v, sizeof(int));}
 if (pv==0) {__pv=n+1; pv=(struct pt *)calloc(__pv, sizeof(struct pt));}
count=2;
x=1;
@end
