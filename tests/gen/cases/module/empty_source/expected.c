@globals
@main
@end
