@globals
char s[10];
char t[10];
int  k;
@main
k=1;
strcpy(s,