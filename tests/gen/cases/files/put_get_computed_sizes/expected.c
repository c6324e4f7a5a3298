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
 if (v==0) {__v=n+1; v=(int *)calloc(__v, sizeof(int));}
_put(1,-1,v,__v*sizeof(short));
_get(1,5,&m,(2+1)*4*sizeof(long));
_get(1,-1,&m[1],4*sizeof(long));
@end
