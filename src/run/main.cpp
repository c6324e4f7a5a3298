// bas2c-run: translates a BASIC program in memory, compiles the C text
// against the desktop runtime in a private temporary folder, runs it with
// this process's standard input, output and error, removes the folder and
// exits with the program's exit status.
//
// Exit status: the program's own; the translator's status when the
// translation fails (messages as bas2c writes them); 1 when the program
// file cannot be read; 2 for a mistake on the command line; 125 when the
// program cannot be built or started (the C compiler's messages are shown);
// 128 + n when the program was ended by signal n.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kUsageStatus = 2;
constexpr int kBuildStatus = 125;
constexpr size_t kLongestKeysInEnvironment = 100000;

const char* const usage_text =
    "usage: bas2c-run PROGRAM.bas [--keys TEXT | --keys-file FILE] [--files DIR]\n"
    "                 [--trace FILE] [--screen FILE.png] [--screen-size WxH]\n"
    "                 [--real-time] [--seed N]\n";

struct Options {
  std::string program;
  std::optional<std::string> keys, keys_file, files, trace, screen, screen_size, seed;
  bool real_time = false;
};

[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "bas2c-run: " << message << "\n" << usage_text;
  std::exit(kUsageStatus);
}

bool whole_number(const std::string& s) {
  return !s.empty() && s.size() <= 19 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool screen_size_text(const std::string& s) {
  size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  std::string w = s.substr(0, x), h = s.substr(x + 1);
  return whole_number(w) && whole_number(h) && w.size() <= 4 && h.size() <= 4 && std::stoi(w) >= 1 &&
         std::stoi(w) <= 4096 && std::stoi(h) >= 1 && std::stoi(h) <= 4096;
}

Options parse_options(int argc, char** argv) {
  Options o;
  bool have_program = false;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << usage_text;
      std::exit(0);
    }
    if (arg == "--real-time") {
      o.real_time = true;
      continue;
    }
    if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
      std::string name = arg, value;
      size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      } else {
        if (i + 1 >= argc) usage_error(arg + " needs a value");
        value = argv[++i];
      }
      std::optional<std::string>* slot = name == "--keys"          ? &o.keys
                                         : name == "--keys-file"   ? &o.keys_file
                                         : name == "--files"       ? &o.files
                                         : name == "--trace"       ? &o.trace
                                         : name == "--screen"      ? &o.screen
                                         : name == "--screen-size" ? &o.screen_size
                                         : name == "--seed"        ? &o.seed
                                                                   : nullptr;
      if (!slot) usage_error("unknown option " + name);
      if (slot->has_value()) usage_error(name + " is given twice");
      *slot = value;
      continue;
    }
    if (have_program) usage_error("one program only (" + arg + ")");
    o.program = arg;
    have_program = true;
  }
  if (!have_program) usage_error("no program given");
  if (o.keys && o.keys_file) usage_error("--keys and --keys-file exclude each other");
  if (o.screen_size && !screen_size_text(*o.screen_size))
    usage_error("--screen-size needs WIDTHxHEIGHT, each 1 to 4096, not " + *o.screen_size);
  if (o.seed && !whole_number(*o.seed)) usage_error("--seed needs a whole number, not " + *o.seed);
  if (o.files && !fs::is_directory(*o.files)) usage_error("--files: " + *o.files + " is not a folder");
  if (o.keys_file && access(o.keys_file->c_str(), R_OK) != 0)
    usage_error("--keys-file: cannot read " + *o.keys_file + ": " + std::strerror(errno));
  return o;
}

// Where the runtime is: beside the executable in the build tree, or under
// the install prefix.
struct Runtime {
  fs::path include_dir;
  fs::path library;
};

std::optional<Runtime> find_runtime() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const fs::path dir = exe.parent_path();
  const Runtime candidates[] = {
      {dir / "runtime" / "include", dir / "runtime" / "libbas2c_runtime.so"},
      {dir.parent_path() / "include", dir.parent_path() / "lib" / "libbas2c_runtime.so"},
  };
  for (const Runtime& r : candidates)
    if (fs::is_regular_file(r.include_dir / "krnuser.h") && fs::is_regular_file(r.library)) return r;
  return std::nullopt;
}

volatile sig_atomic_t running_child = 0;

void forward_signal(int sig) {
  if (running_child > 0) kill(running_child, sig);
}

// Runs argv with the given environment and waits for it; stdout and stderr
// go to `output` when it is not -1. Returns the wait status, or -1 when
// the process could not be made. SIGINT and SIGQUIT (which the terminal
// sends to the child as well) are ignored while it runs; SIGTERM and SIGHUP
// are passed on to it.
int run_and_wait(const std::vector<std::string>& argv, const std::vector<std::string>& env, int output) {
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  struct sigaction ignore {}, forward{}, old_int{}, old_quit{}, old_term{}, old_hup{};
  ignore.sa_handler = SIG_IGN;
  forward.sa_handler = forward_signal;
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);
  sigaction(SIGTERM, &forward, &old_term);
  sigaction(SIGHUP, &forward, &old_hup);

  std::cout.flush();
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    if (output >= 0) {
      dup2(output, STDOUT_FILENO);
      dup2(output, STDERR_FILENO);
    }
    if (argv[0].find('/') == std::string::npos)
      execvpe(args[0], args.data(), envp.data());
    else
      execve(args[0], args.data(), envp.data());
    const std::string message = "bas2c-run: cannot run " + argv[0] + ": " + std::strerror(errno) + "\n";
    ssize_t ignored = write(STDERR_FILENO, message.data(), message.size());
    (void)ignored;
    _exit(127);
  }
  int status = -1;
  if (pid > 0) {
    running_child = pid;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    running_child = 0;
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
  sigaction(SIGHUP, &old_hup, nullptr);
  return status;
}

std::vector<std::string> current_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; e++) env.emplace_back(*e);
  return env;
}

void set_variable(std::vector<std::string>& env, const std::string& name, const std::string& value) {
  const std::string prefix = name + "=";
  for (std::string& e : env)
    if (e.rfind(prefix, 0) == 0) {
      e = prefix + value;
      return;
    }
  env.push_back(prefix + value);
}

// The private folder; removed with everything in it when the run ends.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/bas2c-run.XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) path_ = buf.data();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

bool write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

std::vector<std::string> split_flags(const std::string& text) {
  std::vector<std::string> flags;
  std::istringstream in(text);
  std::string f;
  while (in >> f) flags.push_back(f);
  return flags;
}

int exit_status_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    if (WTERMSIG(status) != SIGINT && WTERMSIG(status) != SIGPIPE)
      std::cerr << "bas2c-run: the program was ended by signal " << WTERMSIG(status) << " ("
                << strsignal(WTERMSIG(status)) << ")\n";
    return 128 + WTERMSIG(status);
  }
  return kBuildStatus;
}

int run(const Options& o) {
  std::ifstream in(o.program, std::ios::binary);
  if (!in) {
    std::cerr << o.program << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();
  if (in.bad()) {
    std::cerr << o.program << ": " << std::strerror(errno) << "\n";
    return 1;
  }

  bas2c::Outcome outcome = bas2c::translate_source(source.str(), o.program);
  std::cout << outcome.out << std::flush;
  std::cerr << outcome.err << std::flush;
  if (outcome.status != 0) return outcome.status;

  std::optional<Runtime> runtime = find_runtime();
  if (!runtime) {
    std::cerr << "bas2c-run: the runtime (krnuser.h and libbas2c_runtime.so) is not beside this program "
                 "(runtime/ in the build tree, ../include and ../lib when installed)\n";
    return kBuildStatus;
  }
  TempDir temp;
  if (temp.path().empty()) {
    std::cerr << "bas2c-run: cannot make a temporary folder: " << std::strerror(errno) << "\n";
    return kBuildStatus;
  }
  const fs::path c_file = temp.path() / "program.c", binary = temp.path() / "program",
                 log_file = temp.path() / "cc.log";
  if (!write_text(c_file, outcome.c_text)) {
    std::cerr << "bas2c-run: cannot write " << c_file.string() << "\n";
    return kBuildStatus;
  }

  // An int given where the runtime takes an address, or an address of
  // another type, is an error: it would be read as that address.
  std::vector<std::string> cc = {"cc", "-std=gnu89", "-fwrapv", "-Werror=int-conversion",
                                 "-Werror=incompatible-pointer-types"};
  for (const std::string& f : split_flags(BAS2C_RUN_CFLAGS)) cc.push_back(f);
  // The program finds the runtime's shared library where this one did.
  const std::string lib_dir = runtime->library.parent_path().string();
  cc.insert(cc.end(), {"-I", runtime->include_dir.string(), "-o", binary.string(), c_file.string(),
                       runtime->library.string(), "-Xlinker", "-rpath", "-Xlinker", lib_dir, "-lm"});
  int log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (log < 0) {
    std::cerr << "bas2c-run: cannot write " << log_file.string() << "\n";
    return kBuildStatus;
  }
  int cc_status = run_and_wait(cc, current_environment(), log);
  close(log);
  if (cc_status == -1 || !WIFEXITED(cc_status) || WEXITSTATUS(cc_status) != 0) {
    std::ifstream messages(log_file);
    std::cerr << messages.rdbuf();
    std::cerr << "bas2c-run: the C compiler failed on the translation of " << o.program << "\n";
    return kBuildStatus;
  }

  std::vector<std::string> env = current_environment();
  if (o.keys) {
    if (o.keys->size() <= kLongestKeysInEnvironment && o.keys->find('\0') == std::string::npos) {
      set_variable(env, "BAS2C_KEYS", *o.keys);
    } else {
      const fs::path keys_file = temp.path() / "keys";
      write_text(keys_file, *o.keys);
      set_variable(env, "BAS2C_KEYS_FILE", keys_file.string());
    }
  }
  if (o.keys_file) set_variable(env, "BAS2C_KEYS_FILE", *o.keys_file);
  if (o.files) set_variable(env, "BAS2C_FILES", *o.files);
  if (o.trace) set_variable(env, "BAS2C_TRACE", *o.trace);
  if (o.screen) set_variable(env, "BAS2C_SCREEN", *o.screen);
  if (o.screen_size) set_variable(env, "BAS2C_SCREEN_SIZE", *o.screen_size);
  if (o.real_time) set_variable(env, "BAS2C_REAL_TIME", "1");
  if (o.seed) set_variable(env, "BAS2C_SEED", *o.seed);

  int status = run_and_wait({binary.string()}, env, -1);
  if (status == -1) {
    std::cerr << "bas2c-run: cannot start the program: " << std::strerror(errno) << "\n";
    return kBuildStatus;
  }
  return exit_status_of(status);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parse_options(argc, argv);
  return run(options);
}
