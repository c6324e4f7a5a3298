/* An empty if block, then an empty statement, ends main. */
@globals
int  x;
@main
if (x)
{
}
;
@end
