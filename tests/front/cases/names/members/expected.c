/* TYPEs become structs, nested ones too. Records assign whole, string members copy with strcpy and
   compare with strcmp, and fixed members convert to int. */
@globals
struct inner {
fixed  v;
char code[4];
};
struct pt {
char name[12];
int  x;
int grid[2][3];
struct inner  in;
};
struct pt  p;
struct pt  q;
struct pt ps[5];
int  i;
@main
_print("%s",p.name);
_print("%c",p.name[3]);
_print("%s",ps[i].name);
_print("%d",ps[2].x);
_print("%d",p.grid[1][2]);
p=q;
ps[1]=p;
p.in.v=fixed_from_int(2);
i=fixed_to_int(ps[i].in.v);
_print("%s",p.in.code);
_print("%c",ps[i].in.code[0]);
strcpy(p.name,"bob");
if ((0==strcmp(ps[i].name,p.name)))
{
i=1;
}
;
@end
