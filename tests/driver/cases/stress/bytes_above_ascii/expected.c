@globals
char s[40];
/**//* café cafÃ© */
@main
strcpy(s,"café  ÿ");
strcpy(s,"cafÃ© â‚¬ ğŸ˜€");
/**//* café cafÃ© */
_print("%s",s);
@end
