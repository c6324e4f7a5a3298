@globals
char  c;
char s[20];
int  n;
long  l;
fixed  f;
char m[3][10];
int  k;
char  *d=0;
short __d;
@main
k=8;
 if (d==0) {__d=k; d=(char *)calloc(__d, sizeof(char));}
_input_char(&c,NULL);
_input_char(&c,"Letter? ");
_input_char(&s[2],1,NULL);
_input_string(s,20,"Name? ");
_input_string(d,__d,NULL);
_input_string(m[1],10,NULL);
_input_char(&m[1][2],1,NULL);
_input_int(&n,NULL);
_input_int(&n,"Count? ");
_input_long(&l,NULL);
_input_fixed(&f,'>');
_inputxy_char(0,10,&c,NULL);
_inputxy_string(0,10,s,20,"Name? ");
_inputxy_char(0,10,&s[0],1,NULL);
_inputxy_string(0,10,m[2],10,"Row? ");
_inputxy_int(0,10,&n,NULL);
_inputxy_long(0,10,&l,"Big? ");
_inputxy_fixed(k,k+1,&f,NULL);
@end
