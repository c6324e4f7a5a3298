@globals
char name[12];
int  n;
@main
_open(0,"log.txt",1);
_open(1,"log.txt",2);
_open(2,name,n);
_open(3,"pack",n+1);
_open(0,name,5);
_close(2);
_close(n);
_close(-1);
@end
