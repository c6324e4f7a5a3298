// bas2c-run: translates a BASIC program in memory, compiles the C text
// against the desktop runtime in a private temporary folder, runs it with
// this process's standard input, output and error, removes the folder and
// exits with the program's exit status.
//
// Its stages, one file each: the command line (options.cpp), the private
// folder (folder.cpp), the build (build.cpp), the cache of built programs
// (cache.cpp), the run of a child process (launch.cpp), the reports of a
// checked run in BASIC words (report.cpp), the debugger (debug.cpp) and the
// watch of the program file (watch.cpp); main.cpp puts them together.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bas2c_run {

// Exit statuses of bas2c-run's own (the program's own status passes through).
constexpr int kReadStatus = 1;       // the program file cannot be read
constexpr int kUsageStatus = 2;      // a mistake on the command line or a bad option
constexpr int kTimeoutStatus = 124;  // the program ran past its time limit
constexpr int kBuildStatus = 125;    // the program cannot be built or started
constexpr int kSignalBase = 128;     // + n: the program was ended by signal n
constexpr int kFaultStatus = 134;    // a fault reported by --check (128 + SIGABRT, how the check ends it)

// ---------------------------------------------------------------- options

// What the command line asked for.
struct Options {
  std::string program;                   // the BASIC file
  std::optional<std::string> keys;       // --keys
  std::optional<std::string> keys_file;  // --keys-file
  std::optional<std::string> files;      // --files
  std::optional<std::string> trace;      // --trace
  std::optional<std::string> screen;     // --screen
  std::optional<std::string> screen_size;  // --screen-size
  std::optional<std::string> real_time;  // --real-time: "1" when given
  std::optional<std::string> seed;       // --seed
  std::optional<std::string> timeout;    // --timeout, or BAS2C_TIMEOUT
  std::optional<std::string> check;      // --check: "1" when given
  std::optional<std::string> debug;      // --debug: "1" when given
  std::optional<std::string> keep_c;     // --keep-c: the folder the C text and the program are kept in
  std::optional<std::string> cc;         // --cc, or BAS2C_CC: the C compiler's command
  std::optional<std::string> watch;      // --watch: "1" when given
  std::vector<std::string> debugger_args;  // with --debug, the arguments after the program's name
  std::optional<std::string> window;     // --window: "1" when given
  std::optional<std::string> scale;      // --scale
  std::optional<std::string> frames;     // --frames
  std::optional<std::string> video;      // --record-video
  std::optional<std::string> record;     // --record
  std::optional<std::string> replay;     // --replay
  std::optional<std::string> verify;     // --verify: "1" when given
  std::optional<std::string> help;       // --help or -h: "1" when given
  std::optional<std::string> version;    // --version: "1" when given
  double time_limit = 0;                 // the timeout in seconds; 0: none
  std::string time_limit_source;         // how it was given, for the message
};

// Reads the command line and the environment variables bas2c-run reads
// itself. A mistake ends the process with a message and kUsageStatus;
// --help and --version print their text and end it with status 0.
Options parse_options(int argc, char** argv);

// Refuses, with a message and kUsageStatus, a file the run would write
// (the trace, the screen) that is the program's file (`program` is its
// status) or that cannot be written. Returns 0 when all is well.
int check_output_files(const Options& o, const struct stat& program);

// The environment the program runs with: this one, with the options set.
// A key script too long for the environment goes to a file in `folder`.
std::vector<std::string> program_environment(const Options& o, const std::filesystem::path& folder);

// ---------------------------------------------------------------- folder

// The run's private temporary folder under TMPDIR (or /tmp), mode 0700,
// removed with everything in it when the object goes. While the run
// lasts, the file "owner" in it is locked; a run killed before it could
// remove its folder leaves it unlocked, and remove_stale_folders() of a
// later run removes it.
class PrivateFolder {
 public:
  PrivateFolder();
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  // Empty when the folder could not be made (errno says why).
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;  // the folder
  int owner_fd_ = -1;           // the locked owner file, open while the run lasts
};

// Writes `text` as the whole file; false when it could not.
bool write_file(const std::filesystem::path& path, const std::string& text);

// The whole file; "" when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// Removes the folders under TMPDIR that earlier runs of this user left
// behind: named as PrivateFolder names them, owned by this user, holding
// an owner file that no process holds locked.
void remove_stale_folders();

// ---------------------------------------------------------------- build
// Where the runtime is: its header's folder and its shared libraries.
struct Runtime {
  std::filesystem::path include_dir;    // holds krnuser.h
  std::filesystem::path library;        // libbas2c_runtime.so
  std::filesystem::path check_library;  // libbas2c_runtime_check.so, for --check
  std::filesystem::path gdb_script;     // bas2c_gdb.py, for --debug
};

// The runtime beside this executable: runtime/ in the build tree, or
// ../include and ../lib when installed.
std::optional<Runtime> find_runtime();

// What a program is built for.
enum class BuildKind {
  kRun,    // a plain run: the fastest compiler
  kCheck,  // --check: the sanitizers, against the checked runtime
  kDebug,  // --debug: -g -O0, for gdb
};

// The C compiler of a build and the way it is driven.
struct Compiler {
  std::vector<std::string> command;  // the command and its own words ("tcc", "cc", or as --cc gave it)
  bool tiny = false;                 // tcc: compiled to an object, the program's names made local, linked by tcc
  std::string resolved;              // the command's file found on PATH, "" when there is none
};

// The compiler for a build of `kind`: --cc (or BAS2C_CC) when given; tcc
// for a plain run when it is on PATH and the runtime is not built with
// the sanitizers; else cc (for --check, the compiler that built the
// checked runtime).
Compiler choose_compiler(const Options& o, BuildKind kind);
// The system's C compiler (cc), which optimises.
Compiler optimising_compiler();

// A build: the C text, what it is for, with what, and where.
struct BuildRequest {
  const std::string* c_text = nullptr;  // the translation
  const std::string* source = nullptr;  // the BASIC text, for the lines the compiler's messages name
  const Runtime* runtime = nullptr;     // the runtime it is built against
  BuildKind kind = BuildKind::kRun;     // what it is for
  Compiler compiler;                    // the compiler
  std::filesystem::path folder;         // the private folder the build happens in
  std::string program_name;             // the BASIC file, as given
  std::optional<std::filesystem::path> keep_dir;  // --keep-c: the C text and the program go here
};

// The C file and the program of a build: in the private folder, or in
// the --keep-c folder, named after the BASIC file (prog.c, prog).
std::filesystem::path c_file_of(const BuildRequest& b);
std::filesystem::path binary_of(const BuildRequest& b);

// Writes the C text and compiles it into an executable, whose path is
// returned. The compiler's messages name the BASIC file and line where
// the C text has a line directive, and never the private folder. On
// failure, says why on standard error and returns nothing.
std::optional<std::filesystem::path> build_program(const BuildRequest& b);

// Makes local, in an object file tcc wrote, the names it defines but
// those of `visible`; false when it is not such a file or cannot be
// rewritten.
bool make_names_local(const std::filesystem::path& object, const std::vector<std::string>& visible);

// The words that identify a build for the cache: the compiler (its file
// and that file's size and time), its flags and the runtime's files.
std::string build_identity(const BuildRequest& b);

// ---------------------------------------------------------------- cache

// Built programs kept by a hash of their C text (the header's date line
// aside) and of their build's identity, in $XDG_CACHE_HOME/bas2c-run or
// ~/.cache/bas2c-run (a private folder, 0700), bounded in size. Nothing
// is kept when there is no such folder or it is not this user's own.
class ProgramCache {
 public:
  ProgramCache(const std::string& c_text, const std::string& identity);
  // The kept program, when there is one.
  std::optional<std::filesystem::path> find() const;
  // Keeps a copy of `binary` (renamed into place whole); returns the copy.
  std::optional<std::filesystem::path> keep(const std::filesystem::path& binary) const;
  // Notes that the kept program ran long; whether it did.
  void mark_slow() const;
  bool marked_slow() const;

 private:
  std::filesystem::path folder_;  // the cache's folder, empty when there is none
  std::string key_;               // the hash, in hexadecimal
};

// ---------------------------------------------------------------- launch

// How a child process ended.
struct Ending {
  bool started = false;      // a process was made (else errno says why)
  int wait_status = 0;       // as waitpid gives it
  bool timed_out = false;    // it ran past its time limit and was stopped
  bool interrupted = false;  // the interrupt descriptor became readable and it was stopped
  double cpu_seconds = 0;    // the processor time (user and system) the process and its children took
};

// Passes SIGTERM, SIGHUP, SIGINT and SIGQUIT on to the child that runs
// (those the terminal sends to the child itself aside) and keeps the last
// one received, from now on. A signal ignored when bas2c-run started stays
// ignored.
void catch_stop_signals();
// The last stop signal received, 0 when none.
int stop_signal();

// This process's environment, as NAME=VALUE texts.
std::vector<std::string> current_environment();

// Sets name=value in env, replacing an earlier value.
void set_variable(std::vector<std::string>& env, const std::string& name, const std::string& value);

// Runs argv with the environment `env` and waits for it. Its standard
// output and error go to `output` when that is not -1. With a time limit
// (seconds, 0: none) it is stopped with SIGTERM when the limit is past,
// and with SIGKILL a second later. When `interrupt` (a descriptor, -1:
// none) becomes readable, it is stopped the same way and the Ending says
// so. It is ended by the kernel when bas2c-run dies.
Ending run_child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int output,
                 double time_limit = 0, int interrupt = -1);

// The signal in words, for messages: "division by zero", "ended by SIGTERM".
std::string signal_in_words(int sig);

// ---------------------------------------------------------------- checked runs

// Adds to env what a checked run needs: the sanitizers write their
// reports into `report_base`.PID, end the program at the first fault
// (SIGABRT) and look for no leaks.
void add_check_variables(std::vector<std::string>& env, const std::filesystem::path& report_base);

// What a checked run's reports say, in BASIC words: the fault at its
// BASIC line and the procedures that called it; "" when there is no
// report. `c_text` and `source` are the translation and the BASIC text.
std::string basic_report(const std::string& reports, const std::string& c_text, const std::string& source,
                         const std::string& program_name);

// ---------------------------------------------------------------- debugger

// Runs gdb on the built program with bas2c's pretty-printers and frame
// filter and the arguments given after the program's name; its status.
int run_debugger(const Options& o, const Runtime& runtime, const std::filesystem::path& binary,
                 const std::vector<std::string>& env);

// ---------------------------------------------------------------- watch

// Runs the program, then again each time its file is saved, until a stop
// signal (Ctrl-C) ends bas2c-run. `run_once` translates, builds and runs
// it once, stopping the program early when `interrupt` becomes readable,
// and gives its status.
int watch_program(const Options& o, const std::function<int(int interrupt)>& run_once);

}  // namespace bas2c_run
