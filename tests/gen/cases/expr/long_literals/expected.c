@globals
int  i;
@main
_print("%d%ld%ld",2147483647,2147483648,3000000000+i);
@end
