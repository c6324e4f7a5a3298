/* Expected C with empty globals and a main of two calls. */
@globals
@main
_cls();
_keyclick(0);
@end
