// --debug: the program runs in gdb, which reads the runtime's script of
// pretty-printers (a DOUBLE as its value, a string as its text) and its
// frame filter (BASIC procedure names, no frames of the runtime), and
// then the arguments given after the program's name.
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "run/run.h"

namespace fs = std::filesystem;

namespace bas2c_run {

int run_debugger(const Options& o, const Runtime& runtime, const fs::path& binary,
                 const std::vector<std::string>& env) {
  std::vector<std::string> argv = {"gdb", "-q"};
  if (fs::is_regular_file(runtime.gdb_script)) argv.insert(argv.end(), {"-x", runtime.gdb_script.string()});
  argv.insert(argv.end(), o.debugger_args.begin(), o.debugger_args.end());
  argv.insert(argv.end(), {"--args", binary.string()});
  const Ending e = run_child(argv, env, -1);
  if (!e.started) {
    std::cerr << "bas2c-run: cannot start gdb: " << std::strerror(errno) << "\n";
    return kBuildStatus;
  }
  if (WIFEXITED(e.wait_status)) return WEXITSTATUS(e.wait_status);
  return kSignalBase + WTERMSIG(e.wait_status);
}

}  // namespace bas2c_run
