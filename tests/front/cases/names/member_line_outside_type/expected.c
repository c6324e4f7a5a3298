/* The string input passes buf's size, 10, and one print joins three formats. */
@globals
char buf[10];
int grid[2][3];
int  n;
@main
_input_string(buf,10,NULL);
_print("%s%d%d",buf,grid[1][2],n);
@end
