@globals
char m[3][10];
@main
_printxy(5,6,"%s