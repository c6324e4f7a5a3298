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
 if (v==0) {v=(int *)calloc(n, sizeof(int));}
 if (pv==0) {pv=(struct pt *)calloc(n+1, sizeof(struct pt));}
count=2;
x=1;
@end
