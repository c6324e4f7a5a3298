/* Only the section markers remain: nothing is declared and nothing runs. */
@globals
@main
@end
