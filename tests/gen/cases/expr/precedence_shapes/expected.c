@globals
int  i;
int  j;
int  k;
fixed  f;
fixed  g;
fixed  h;
char s[8];
char t[8];
char u[8];
@main
h=f+fixed_from_int(i*j);
h=fixed_from_int(i-j)-f;
h=fixed_multiply(fixed_from_int(i%j),f);
h=fixed_from_int(fixed_multiply(f,g)&&h);
k=i||!f&&j;
k=fixed_from_int(!f)==g;
h=fixed_multiply(fixed_from_int(-i),f);
k=i<j<k;
h=fixed_from_int(f+g<fixed_multiply(h,fixed_from_int(i)));
k=i<j&&j>k;
k=i==j<k;
h=fixed_from_int(fixed_from_int(!f)<g);
h=fixed_from_int(-f<g+fixed_from_int(i));
h=fixed_multiply(fixed_from_int((i+j)),f);
@end
