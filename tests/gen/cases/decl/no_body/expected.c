@globals
extern void b();
extern void a();
void b()
{
int  k;
return;
}
