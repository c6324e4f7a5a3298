// bas2c-run's stages in order: the options, the program file and the
// files the run will write, the translation, the build in a private
// folder, and the run of the program, whose end gives the exit status.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "driver/driver.h"
#include "run/run.h"

namespace fs = std::filesystem;

namespace bas2c_run {
namespace {

// One line on standard error naming what ended the program.
void report_program_signal(int sig) {
  std::cerr << "bas2c-run: the program stopped: " << signal_in_words(sig) << "\n";
}

int program_status(const Ending& e, const Options& o) {
  if (e.timed_out) {
    std::cerr << "bas2c-run: the program ran past its time limit (" << o.time_limit_source << ") and was stopped\n";
    return kTimeoutStatus;
  }
  if (WIFEXITED(e.wait_status)) return WEXITSTATUS(e.wait_status);
  const int sig = WTERMSIG(e.wait_status);
  // SIGPIPE: the reader of its output went away, as at the end of a pipe.
  if (sig != SIGPIPE) report_program_signal(sig);
  return kSignalBase + sig;
}

// Translates the program file; its messages are written as bas2c writes
// them. Returns the translator's status; the C text goes to `c_text`.
int translate(const Options& o, std::string& c_text) {
  std::unique_ptr<FILE, int (*)(FILE*)> in(bas2c::open_input(o.program), std::fclose);
  if (!in) {
    std::cerr << o.program << ": " << std::strerror(errno) << "\n";
    return kReadStatus;
  }
  struct stat program;
  if (fstat(fileno(in.get()), &program) != 0) {
    std::cerr << o.program << ": " << std::strerror(errno) << "\n";
    return kReadStatus;
  }
  if (int status = check_output_files(o, program)) return status;
  // A recording names the BASIC line of each frame's last drawing call:
  // #line directives make the C text's lines the program's.
  const bool line_directives = o.record || o.replay || std::getenv("BAS2C_RECORD") || std::getenv("BAS2C_REPLAY");
  bas2c::Outcome outcome = bas2c::translate_file(in.get(), o.program, 0, line_directives);
  std::cout << outcome.out << std::flush;
  std::cerr << outcome.err << std::flush;
  c_text = std::move(outcome.c_text);
  return outcome.status;
}

// Builds the C text in a private folder and runs it.
int build_and_run(const Options& o, const std::string& c_text) {
  std::optional<Runtime> runtime = find_runtime();
  if (!runtime) {
    std::cerr << "bas2c-run: the runtime (krnuser.h and libbas2c_runtime.so) is not beside this program "
                 "(runtime/ in the build tree, ../include and ../lib when installed)\n";
    return kBuildStatus;
  }
  catch_stop_signals();
  PrivateFolder folder;
  if (folder.path().empty()) {
    std::cerr << "bas2c-run: cannot make a temporary folder: " << std::strerror(errno) << "\n";
    return kBuildStatus;
  }
  std::optional<fs::path> binary = build_program(c_text, *runtime, folder.path(), o.program);
  if (int sig = stop_signal()) {
    if (binary) std::cerr << "bas2c-run: " << signal_in_words(sig) << " before the program started\n";
    return kSignalBase + sig;
  }
  if (!binary) return kBuildStatus;
  const Ending e = run_child({binary->string()}, program_environment(o, folder.path()), -1, o.time_limit);
  if (!e.started) {
    std::cerr << "bas2c-run: cannot start the program: " << std::strerror(errno) << "\n";
    return kBuildStatus;
  }
  return program_status(e, o);
}

int run(const Options& o) {
  remove_stale_folders();
  std::string c_text;
  if (int status = translate(o, c_text)) return status;
  return build_and_run(o, c_text);
}

}  // namespace
}  // namespace bas2c_run

int main(int argc, char** argv) {
  bas2c::open_missing_standard_streams();
  const bas2c_run::Options options = bas2c_run::parse_options(argc, argv);
  return bas2c_run::run(options);
}
