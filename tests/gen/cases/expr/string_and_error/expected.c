@globals
char s[10];
int  k;
@main
k=3;
k=