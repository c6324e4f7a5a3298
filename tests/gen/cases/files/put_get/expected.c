@globals
char s[20];
char  c;
int  n;
long  l;
fixed  f;
char m[3][10];
int w[4][5];
int  k;
int  *v=0;
short __v;
extern void save(int *a, long b);
void save(int *a, long b)
{
_put(1,-1,a,sizeof(short));
_get(1,3,&a[2],sizeof(short));
_get(1,-1,&b,sizeof(long));
return;
}
@main
k=6;
 if (v==0) {__v=k; v=(int *)calloc(__v, sizeof(int));}
_put(1,0,&s,20*sizeof(char));
_get(1,-1,&s,20*sizeof(char));
_put(1,-1,&s[4],sizeof(char));
_get(2,10,-1,-1);
_put(2,n*4,-1,-1);
_put(1,-1,&c,sizeof(char));
_get(1,n,&n,sizeof(short));
_put(1,-1,&l,sizeof(long));
_get(1,-1,&f,sizeof(fixed));
_put(1,-1,&m,3*10*sizeof(char));
_get(1,-1,&m[2],10*sizeof(char));
_get(1,-1,&m[2][3],sizeof(char));
_put(1,-1,&w,4*5*sizeof(short));
_put(1,-1,&w[1],5*sizeof(short));
_put(1,-1,&w[1][1],sizeof(short));
_get(3,-1,v,__v*sizeof(short));
_put(3,1,&v[1],sizeof(short));
@end
