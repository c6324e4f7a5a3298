@globals
int  n;
int  *v=0;
short __v;
long m[2+1][4];
extern void p(int *a);
void p(int *a)
{
_put(1,-1,a,sizeof(short));
_get(1,-1,&a[2],sizeof(short));
return;
}
@main
 if (v==0) {v=(int *)calloc(n+1, sizeof(int));}
_put(1,-1,v,(n+1)*sizeof(short));
_get(1,5,&m,(2+1)*4*sizeof(long));
_get(1,-1,&m[1],4*sizeof(long));
@end
