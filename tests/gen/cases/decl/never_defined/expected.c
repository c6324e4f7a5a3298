@globals
int  x;
extern int nowhere(void);
extern int tick(void);
