/* Main holds only a clear-screen call, and there are no globals. */
@globals
@main
_cls();
@end
