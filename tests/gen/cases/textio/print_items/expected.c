@globals
char  c;
int  n;
long  l;
fixed  f;
char s[20];
char m[3][10];
@main
_print("%s","Hello");
_print("%c",'x');
_print("%c",c);
_print("%d",n);
_print("%d",42);
_print("%ld",l);
_print("%s",fixed_print(f,krn_decimals));
_print("%s",fixed_print(fixed_from_string("2.5"),krn_decimals));
_print("%s",s);
_print("%c",s[3]);
_print("%s",m[1]);
_print("%c",m[1][2]);
_print("%d%d",n,n);
_print("");
_print("%s%d%s%s%c%ld%s","n=",n," f=",fixed_print(f,krn_decimals),';',l,s);
@end
