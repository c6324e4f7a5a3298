@globals
int  x;
@main
start:
x=x+1;
if (x<3)
{
goto start;
}
;
goto done;
x=0;
done:
@end
