/* Printing to file number f uses _printno, and a constant expression prints directly. */
@globals
int  f;
int  x;
@main
_printno(f,"%d",x);
_print("%d",KEY_ESC+1);
@end
