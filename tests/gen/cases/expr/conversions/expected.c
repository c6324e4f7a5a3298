@globals
int  i;
int  k;
fixed  f;
fixed  g;
@main
f=fixed_from_int(i);
i=fixed_to_int(f);
f=fixed_from_int(i)+f;
i=fixed_to_int(fixed_from_int(i)+f);
f=fixed_from_int(i*i);
f=fixed_divide(f,fixed_from_int(i));
i=fixed_to_int(f%fixed_from_int(3));
f=f%fixed_from_int(i);
i=!f;
f=fixed_from_int(!f);
k=f&&g;
k=f||i;
k=f==g;
k=f!=fixed_from_int(i);
k=f>fixed_from_int(1);
k=fixed_to_int(-f);
f=fixed_from_int(-i);
k=fixed_to_int((f));
f=fixed_from_int((i));
@end
