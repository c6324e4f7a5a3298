// bas2c-run: translates a BASIC program in memory, compiles the C text
// against the desktop runtime in a private temporary folder, runs it with
// this process's standard input, output and error, removes the folder and
// exits with the program's exit status.
//
// Its stages, one file each: the command line (options.cpp), the private
// folder (folder.cpp), the build (build.cpp) and the run of a child process
// (launch.cpp); main.cpp puts them together.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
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

// Removes the folders under TMPDIR that earlier runs of this user left
// behind: named as PrivateFolder names them, owned by this user, holding
// an owner file that no process holds locked.
void remove_stale_folders();

// ---------------------------------------------------------------- build

// Where the runtime is: its header's folder and its shared library.
struct Runtime {
  std::filesystem::path include_dir;  // holds krnuser.h
  std::filesystem::path library;      // libbas2c_runtime.so
};

// The runtime beside this executable: runtime/ in the build tree, or
// ../include and ../lib when installed.
std::optional<Runtime> find_runtime();

// Writes the C text into `folder` and compiles it there into an
// executable, whose path is returned. On failure, says why on standard
// error and returns nothing.
std::optional<std::filesystem::path> build_program(const std::string& c_text, const Runtime& runtime,
                                                   const std::filesystem::path& folder,
                                                   const std::string& program_name);

// ---------------------------------------------------------------- launch

// How a child process ended.
struct Ending {
  bool started = false;    // a process was made (else errno says why)
  int wait_status = 0;     // as waitpid gives it
  bool timed_out = false;  // it ran past its time limit and was stopped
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

// Runs argv with the environment `env` and waits for it. Its standard
// output and error go to `output` when that is not -1. With a time limit
// (seconds, 0: none) it is stopped with SIGTERM when the limit is past,
// and with SIGKILL a second later. It is ended by the kernel when
// bas2c-run dies.
Ending run_child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int output,
                 double time_limit = 0);

// The signal in words, for messages: "division by zero", "ended by SIGTERM".
std::string signal_in_words(int sig);

}  // namespace bas2c_run
