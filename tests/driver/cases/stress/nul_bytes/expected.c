/* Expected C: a string s set to "ab", then printed with 1. */
@globals
char s[9];
@main
_cls();
strcpy(s,"ab");
/**//* cd */
_print("%s%d",s,1);
@end
