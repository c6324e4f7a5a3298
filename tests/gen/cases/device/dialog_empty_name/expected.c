@globals
int  k;
@main
k=_dialog(3,"Go?",,0);
@end
