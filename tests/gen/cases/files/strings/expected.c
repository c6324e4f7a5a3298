@globals
char s[40];
char t[40];
char u[40];
int  n;
@main
_mid(t,u,5,-1);
_mid(t,s,n,n+1);
_right(u,t,n);
n=strlen(s)+strlen("abc");
_tokenize(s,",",t,NULL);
_tokenize(s," ;",t,u,s,NULL);
@end
