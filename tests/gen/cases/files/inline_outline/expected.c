@globals
int  a;
/**/#define LIMIT 10
int  b;
/**/static int counter;
extern void p();
void p()
{
/**/int z = 2;
/**/z++; b = z;  
return;
}
@main
a=1;
/**/a = LIMIT;
/**/
p();
@end
