// bas2c-run's stages in order: the options, the program file and the
// files the run will write, the translation, the build in a private
// folder (or the program kept from an earlier build), and the run of the
// program, in the debugger or checked, whose end gives the exit status;
// with --watch, again each time the program file is saved.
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

// Signals of a fault of the program, for which --check tells the BASIC line.
bool is_fault_signal(int sig) {
  return sig == SIGFPE || sig == SIGSEGV || sig == SIGBUS || sig == SIGILL || sig == SIGABRT;
}

// One line on standard error naming what ended the program, and for a
// fault, how to find its BASIC line.
void report_program_signal(int sig, const Options& o) {
  std::cerr << "bas2c-run: the program stopped: " << signal_in_words(sig) << "\n";
  if (is_fault_signal(sig) && !o.check)
    std::cerr << "bas2c-run: bas2c-run --check " << o.program << " names the BASIC line of the fault\n";
}

int program_status(const Ending& e, const Options& o) {
  if (e.timed_out) {
    std::cerr << "bas2c-run: the program ran past its time limit (" << o.time_limit_source << ") and was stopped\n";
    return kTimeoutStatus;
  }
  if (WIFEXITED(e.wait_status)) return WEXITSTATUS(e.wait_status);
  const int sig = WTERMSIG(e.wait_status);
  // SIGPIPE: the reader of its output went away, as at the end of a pipe.
  // A program stopped because its file was saved again says nothing.
  if (sig != SIGPIPE && !e.interrupted) report_program_signal(sig, o);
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
  // Line directives: the compiler's messages, the sanitizers, gdb and a
  // recording's frames name BASIC lines.
  bas2c::Outcome outcome = bas2c::translate_file(in.get(), o.program, 0, true);
  std::cout << outcome.out << std::flush;
  std::cerr << outcome.err << std::flush;
  c_text = std::move(outcome.c_text);
  return outcome.status;
}

// The reports the sanitizers wrote into the private folder, one file a process.
std::string read_reports(const fs::path& folder) {
  std::string reports;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("report.", 0) == 0) reports += read_file(it->path());
  return reports;
}

BuildKind build_kind(const Options& o) {
  if (o.check) return BuildKind::kCheck;
  if (o.debug) return BuildKind::kDebug;
  return BuildKind::kRun;
}

// A program built with tcc whose run took this much processor time is
// built with cc, which optimises, when it is run again unchanged: about
// what a build with cc takes, which a program that runs three to five
// times as fast then wins back at its next run.
constexpr double kSlowSeconds = 0.25;

// The program kept in `cache` from an earlier build of the same text, or
// built now and kept there.
std::optional<fs::path> cached_build(const BuildRequest& b, const ProgramCache& cache) {
  if (std::optional<fs::path> kept = cache.find()) return kept;
  std::optional<fs::path> binary = build_program(b);
  if (!binary) return binary;
  std::optional<fs::path> kept = cache.keep(*binary);
  return kept ? kept : binary;
}

// The same build with cc, when tcc was chosen for it.
std::optional<BuildRequest> optimised(const BuildRequest& b, const Options& o) {
  if (b.kind != BuildKind::kRun || !b.compiler.tiny || o.cc) return std::nullopt;
  BuildRequest fast = b;
  fast.compiler = optimising_compiler();
  return fast;
}

// The program built from the C text, or kept from an earlier build of
// the same text (a build for gdb, or whose C text is kept, is always
// made). A program built with tcc whose last run was slow is built with
// cc instead (its build kept too), and the run takes the first of those
// two builds that is kept.
std::optional<fs::path> built_program(const BuildRequest& b, const Options& o) {
  if (b.keep_dir || b.kind == BuildKind::kDebug) return build_program(b);
  const ProgramCache cache(*b.c_text, build_identity(b));
  if (std::optional<BuildRequest> fast = optimised(b, o)) {
    const ProgramCache fast_cache(*b.c_text, build_identity(*fast));
    if (std::optional<fs::path> kept = fast_cache.find()) return kept;
    if (cache.marked_slow()) {
      if (std::optional<fs::path> built = cached_build(*fast, fast_cache)) return built;
    }
  }
  return cached_build(b, cache);
}

// Notes a slow run of a program built with tcc, for the next run.
void note_slow_run(const BuildRequest& b, const Options& o, const Ending& e) {
  if (e.cpu_seconds < kSlowSeconds || !optimised(b, o)) return;
  ProgramCache(*b.c_text, build_identity(b)).mark_slow();
}

// A checked run's end: its report in BASIC words, when there is one.
int checked_status(const Ending& e, const Options& o, const BuildRequest& b) {
  const std::string reports = read_reports(b.folder);
  if (reports.empty()) return program_status(e, o);
  std::cerr << basic_report(reports, *b.c_text, *b.source, o.program);
  return kFaultStatus;
}

// Builds the C text in a private folder and runs it; the program is
// stopped early when `interrupt` becomes readable.
int build_and_run(const Options& o, const std::string& c_text, int interrupt) {
  std::optional<Runtime> runtime = find_runtime();
  if (!runtime) {
    std::cerr << "bas2c-run: the runtime (krnuser.h and libbas2c_runtime.so) is not beside this program "
                 "(runtime/ in the build tree, ../include and ../lib when installed)\n";
    return kBuildStatus;
  }
  const BuildKind kind = build_kind(o);
  if (kind == BuildKind::kCheck && !fs::is_regular_file(runtime->check_library)) {
    std::cerr << "bas2c-run: the checked runtime " << runtime->check_library.filename().string()
              << " is not beside the runtime\n";
    return kBuildStatus;
  }
  PrivateFolder folder;
  if (folder.path().empty()) {
    std::cerr << "bas2c-run: cannot make a temporary folder: " << std::strerror(errno) << "\n";
    return kBuildStatus;
  }
  // The BASIC text, for the lines that messages show.
  const std::string source = read_file(o.program);
  BuildRequest b;
  b.c_text = &c_text;
  b.source = &source;
  b.runtime = &*runtime;
  b.kind = kind;
  b.compiler = choose_compiler(o, kind);
  b.folder = folder.path();
  b.program_name = o.program;
  if (o.keep_c) b.keep_dir = fs::path(*o.keep_c);
  std::optional<fs::path> binary = built_program(b, o);
  if (int sig = stop_signal()) {
    if (binary) std::cerr << "bas2c-run: " << signal_in_words(sig) << " before the program started\n";
    return kSignalBase + sig;
  }
  if (!binary) return kBuildStatus;
  std::vector<std::string> env = program_environment(o, folder.path());
  if (kind == BuildKind::kDebug) return run_debugger(o, *runtime, *binary, env);
  if (kind == BuildKind::kCheck) add_check_variables(env, folder.path() / "report");
  const Ending e = run_child({binary->string()}, env, -1, o.time_limit, interrupt);
  if (!e.started) {
    std::cerr << "bas2c-run: cannot start the program: " << std::strerror(errno) << "\n";
    return kBuildStatus;
  }
  if (!b.keep_dir) note_slow_run(b, o, e);
  return kind == BuildKind::kCheck ? checked_status(e, o, b) : program_status(e, o);
}

// One translation, build and run.
int run_once(const Options& o, int interrupt) {
  std::string c_text;
  if (int status = translate(o, c_text)) return status;
  return build_and_run(o, c_text, interrupt);
}

int run(const Options& o) {
  remove_stale_folders();
  catch_stop_signals();
  if (o.watch) return watch_program(o, [&](int interrupt) { return run_once(o, interrupt); });
  return run_once(o, -1);
}

}  // namespace
}  // namespace bas2c_run

int main(int argc, char** argv) {
  bas2c::open_missing_standard_streams();
  const bas2c_run::Options options = bas2c_run::parse_options(argc, argv);
  return bas2c_run::run(options);
}
