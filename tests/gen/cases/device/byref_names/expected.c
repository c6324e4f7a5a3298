@globals
int  x;
int  y;
int  z;
extern void pick(int *choice, int *a, int b, int *c);
void pick(int *choice, int *a, int b, int *c)
{
_menu(1000, 1000, &(*choice),"one","two",NULL);
_menu(10,20, &(*choice),"one",NULL);
_3d_get(1,&(*a),&b,&(*c));
return;
}
@main
_menu(1000, 1000, &x,"one",NULL);
_3d_get(2,&x,&y,&z);
@end
