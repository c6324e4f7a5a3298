@globals
int  k;
fixed  f;
char  c;
@main
k=0;
k=1;
k=2;
k=3;
k=1;
k=2;
k=0;
k=_true_;
k=_false_;
k=error;
k=ALIGN_LEFT;
k=ALIGN_CENTER;
k=ALIGN_RIGHT;
k=WRAP_CHAR;
k=WRAP_WORD;
k=KEY_UP;
k=KEY_DOWN+KEY_LEFT;
f=fixed_from_int(KEY_ESC);
k=42;
f=fixed_from_string("2.25");
f=fixed_from_int(3);
k=fixed_to_int(fixed_from_string("1.75"));
c='A';
c='\'';
c='"';
if (c=='\'')
{
k=1;
}
;
@end
