@globals
int  i;
int  k;
char s[10];
char t[10];
char m[2][10];
@main
k=(0==strcmp(s,t));
k=(0!=strcmp(s,t));
k=(0>strcmp(s,t));
k=(0<strcmp(s,t));
k=(0>=strcmp(s,t));
k=(0<=strcmp(s,t));
strcpy(s,t);
strcpy(s,"it's");
strcpy(m[1],s);
k=(0>strcmp(m[0],"abc"));
k=(s)==t;
s[0]='x';
k=s[0]==t[0];
@end
