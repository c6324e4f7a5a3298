@globals
int  i;
fixed  f;
@main
i=1- -i;
i=- -i;
i=i+ +1;
i=- - -i;
f=f- -f;
i=i-1;
i=-i+-1;
i=i+-1;
@end
