/*
 * Hands the arguments to the translator's command line and exits with the status it returns.
 */
#include "driver/driver.h"

int main(int argc, char** argv) { return bas2c::run_command_line(argc, argv); }
