@globals
int  n;
fixed  f;
char s[20];
@main
_printno(1,"%s%d","x=",n);
_printno(n,"%s",fixed_print(f,krn_decimals));
_printxy(10,n+2,"%s%d%s","at ",n,fixed_print(f,krn_decimals));
_printxy(0,0,"%c",s[0]);
_sprint(s, "%d",n);
_sprint(s, "%s%s%c","f=",fixed_print(f,krn_decimals),'!');
@end
