/* Whole char arrays print with %s, and single elements with %c. */
@globals
char s[20];
int m[3][4];
char c[3][8];
@main
_print("%s",s);
_print("%c",s[3]);
_print("%d",m[1][2]);
_print("%s",c[1]);
_print("%c",c[1][2]);
@end
