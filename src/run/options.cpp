// The command line of bas2c-run: the table of options, their checks, the
// files the run writes, and the environment the options become.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "driver/driver.h"
#include "run/run.h"

namespace fs = std::filesystem;

namespace bas2c_run {
namespace {

// One option: its spellings, its value, the environment variable it
// stands for, and its line in --help.
struct OptionRow {
  const char* name;                        // "--keys"
  const char* alias;                       // a short spelling, or nullptr
  const char* value;                       // its value's name in --help; nullptr: it takes none
  const char* variable;                    // the environment variable it stands for, or nullptr
  bool for_program;                        // the variable is set for the program (else bas2c-run reads it)
  const char* writes;                      // the file it names, written by the run ("trace"), or nullptr
  std::optional<std::string> Options::*slot;  // where its value is kept
  const char* meaning;                     // its line in --help
  bool folder = false;                     // what it writes is a folder (made when missing)
};

const OptionRow kOptions[] = {
    {"--keys", nullptr, "TEXT", "BAS2C_KEYS", true, nullptr, &Options::keys,
     "the key script: the keys the program reads, in order"},
    {"--keys-file", nullptr, "FILE", "BAS2C_KEYS_FILE", true, nullptr, &Options::keys_file,
     "the key script, read from FILE"},
    {"--files", nullptr, "DIR", "BAS2C_FILES", true, nullptr, &Options::files,
     "the folder of the program's files (default: .)"},
    {"--trace", nullptr, "FILE", "BAS2C_TRACE", true, "trace", &Options::trace,
     "a line per device call into FILE (-: standard error)"},
    {"--screen", nullptr, "FILE.png", "BAS2C_SCREEN", true, "screen", &Options::screen,
     "the screen, written when the program ends"},
    {"--screen-size", nullptr, "WxH", "BAS2C_SCREEN_SIZE", true, nullptr, &Options::screen_size,
     "the screen's size, 1 to 4096 each way (160x100)"},
    {"--real-time", nullptr, nullptr, "BAS2C_REAL_TIME", true, nullptr, &Options::real_time,
     "WAIT really waits (default: it returns at once)"},
    {"--seed", nullptr, "N", "BAS2C_SEED", true, nullptr, &Options::seed, "the seed of RND (default: the time)"},
    {"--timeout", nullptr, "SECONDS", "BAS2C_TIMEOUT", false, nullptr, &Options::timeout,
     "stop the program after SECONDS: status 124 (0: never)"},
    {"--check", nullptr, nullptr, nullptr, false, nullptr, &Options::check,
     "run-time checks: a fault is told at its BASIC line"},
    {"--debug", nullptr, nullptr, nullptr, false, nullptr, &Options::debug,
     "run in gdb; arguments after PROGRAM.bas are gdb's"},
    {"--keep-c", nullptr, "DIR", nullptr, false, nullptr, &Options::keep_c,
     "keep the C text and the program in DIR"},
    {"--cc", nullptr, "COMMAND", "BAS2C_CC", false, nullptr, &Options::cc,
     "the C compiler (default: tcc, else cc)"},
    {"--watch", nullptr, nullptr, nullptr, false, nullptr, &Options::watch,
     "run again each time PROGRAM.bas is saved"},
    {"--window", nullptr, nullptr, "BAS2C_WINDOW", true, nullptr, &Options::window,
     "show the screen in a window; keys from it (see below)"},
    {"--scale", nullptr, "N", "BAS2C_SCALE", true, nullptr, &Options::scale,
     "window pixels per screen pixel, 1 to 64 (default: fit the display)"},
    {"--frames", nullptr, "DIR", "BAS2C_FRAMES", true, "frames", &Options::frames,
     "a PNG of each new frame into DIR: frame-000001.png, ...", true},
    {"--record-video", nullptr, "FILE.gif", "BAS2C_VIDEO", true, "animation", &Options::video,
     "the run as an animated GIF, frames timed by the virtual clock"},
    {"--record", nullptr, "FILE", "BAS2C_RECORD", true, "recording", &Options::record,
     "record keys, input, seed, files read and frame hashes"},
    {"--replay", nullptr, "FILE", "BAS2C_REPLAY", true, nullptr, &Options::replay,
     "rerun a recording exactly, without waiting"},
    {"--verify", nullptr, nullptr, "BAS2C_VERIFY", true, nullptr, &Options::verify,
     "with --replay: stop at the first frame that differs (status 4)"},
    {"--help", "-h", nullptr, nullptr, false, nullptr, &Options::help, "this text"},
    {"--version", nullptr, nullptr, nullptr, false, nullptr, &Options::version, "the version"},
};

const char* const kUsageLine = "usage: bas2c-run [OPTION...] PROGRAM.bas";

[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "bas2c-run: " << message << "\n"
            << kUsageLine << " (bas2c-run --help lists the options)\n";
  std::exit(kUsageStatus);
}

// ---------------------------------------------------------------- reading the arguments

// An argument that starts with "-" (but "-" itself) is an option until "--".
bool looks_like_option(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

const OptionRow* find_option(const std::string& name) {
  for (const OptionRow& row : kOptions)
    if (name == row.name || (row.alias && name == row.alias)) return &row;
  return nullptr;
}

// The name part of "--name=value" or "--name".
std::string option_name(const std::string& arg) { return arg.substr(0, arg.find('=')); }

// Every option is known, wherever it stands: checked before anything
// else. With --debug before the program's name, what follows the name is
// gdb's.
void refuse_unknown_options(const std::vector<std::string>& args) {
  bool debug = false, takes_value = false;
  for (const std::string& arg : args) {
    if (arg == "--") return;
    if (looks_like_option(arg)) {
      const OptionRow* row = find_option(option_name(arg));
      if (!row) usage_error("unknown option " + option_name(arg));
      debug = debug || row->slot == &Options::debug;
      takes_value = row->value && arg.find('=') == std::string::npos;
    } else if (takes_value) {
      takes_value = false;
    } else if (debug) {
      return;
    }
  }
}

// Text padded with blanks to `width` characters, and one blank at least.
std::string column(std::string text, size_t width) {
  text.resize(std::max(text.size() + 1, width), ' ');
  return text;
}

// An option as --help writes it: "--keys TEXT", "--help, -h".
std::string spelling(const OptionRow& row) {
  std::string text = row.name;
  if (row.value) text += std::string(" ") + row.value;
  if (row.alias) text += std::string(", ") + row.alias;
  return text;
}

void print_help() {
  std::cout << kUsageLine << "\n"
            << "Translates PROGRAM.bas, builds it against the desktop runtime and runs it.\n"
            << "Options, and the environment variables that do the same:\n";
  size_t width = 0;
  for (const OptionRow& row : kOptions) width = std::max(width, spelling(row).size() + 1);
  for (const OptionRow& row : kOptions)
    std::cout << "  " << column(spelling(row), width) << column(row.variable ? row.variable : "", 19) << row.meaning
              << "\n";
  std::cout << "A value that starts with - is written --OPTION=VALUE; -- ends the options.\n"
            << "Keys in the window: the arrows, Enter, Esc, Tab, Backspace, Delete, Space and\n"
            << "the characters; F1 SELECT, F2 HELP, F3 MENU; F12 saves the screen as\n"
            << "bas2c-screenshot-N.png. Closing the window is Esc, and the run ends.\n"
            << "Exit status: the program's; bas2c's 1 or 2 when the translation fails; 1 when\n"
            << "the program file cannot be read; 2 for a mistake in the options; 3 when the\n"
            << "program waits for a key that cannot come; 4 when a verified replay differs;\n"
            << "124 when it ran past its time limit; 125 when it cannot be built; 128+n when\n"
            << "signal n ended it (134 also when --check found a fault).\n";
}

void print_version() {
  std::cout << "bas2c-run " << BAS2C_VERSION << " (translator version " << bas2c::version_text << ")\n";
}

// The value of the option at args[i]: after "=", or the next argument
// (which then moves i on).
std::string option_value(const OptionRow& row, const std::vector<std::string>& args, size_t& i) {
  const std::string& arg = args[i];
  const size_t eq = arg.find('=');
  if (!row.value) {
    if (eq != std::string::npos) usage_error(std::string(row.name) + " takes no value");
    return "1";
  }
  if (eq != std::string::npos) return arg.substr(eq + 1);
  if (i + 1 >= args.size() || looks_like_option(args[i + 1])) usage_error(std::string(row.name) + " needs a value");
  return args[++i];
}

Options read_arguments(const std::vector<std::string>& args) {
  Options o;
  bool have_program = false, options_ended = false;
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& arg = args[i];
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && looks_like_option(arg)) {
      const OptionRow& row = *find_option(option_name(arg));
      std::string value = option_value(row, args, i);
      std::optional<std::string>& slot = o.*row.slot;
      if (slot) usage_error(std::string(row.name) + " is given twice");
      slot = value;
    } else {
      if (have_program) usage_error("one program only, not also " + arg);
      o.program = arg;
      have_program = true;
      if (o.debug) {
        o.debugger_args.assign(args.begin() + static_cast<long>(i) + 1, args.end());
        break;
      }
    }
  }
  if (o.help) {
    print_help();
    std::exit(0);
  }
  if (o.version) {
    print_version();
    std::exit(0);
  }
  if (!have_program) usage_error("no program given");
  return o;
}

// ---------------------------------------------------------------- checking the values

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

// A replay takes its keys, seed and files from its recording.
void check_view_values(const Options& o) {
  if (o.scale && !(whole_number(*o.scale) && o.scale->size() <= 2 && std::stoi(*o.scale) >= 1 &&
                   std::stoi(*o.scale) <= 64))
    usage_error("--scale needs a whole number from 1 to 64, not " + *o.scale);
  if (o.verify && !o.replay) usage_error("--verify needs --replay");
  if (o.replay && (o.keys || o.keys_file || o.seed || o.files))
    usage_error("--replay takes the keys, the seed and the files from the recording: no --keys, --keys-file, "
                "--seed or --files");
  if (o.replay && access(o.replay->c_str(), R_OK) != 0)
    usage_error("--replay: cannot read " + *o.replay + ": " + std::strerror(errno));
}

// Seconds: digits, with a fraction or not, at most a year.
bool seconds_text(const std::string& s, double& seconds) {
  const size_t dot = s.find('.');
  const std::string whole = s.substr(0, dot), fraction = dot == std::string::npos ? "0" : s.substr(dot + 1);
  if (!whole_number(whole) || !whole_number(fraction) || whole.size() > 8) return false;
  seconds = std::strtod(s.c_str(), nullptr);
  return seconds <= 366.0 * 24 * 60 * 60;
}

// The time limit: --timeout, else BAS2C_TIMEOUT.
void read_time_limit(Options& o) {
  const char* variable = std::getenv("BAS2C_TIMEOUT");
  std::string given_by = "--timeout";
  if (!o.timeout && variable && *variable) {
    o.timeout = variable;
    given_by = "BAS2C_TIMEOUT";
  }
  if (!o.timeout) return;
  if (!seconds_text(*o.timeout, o.time_limit))
    usage_error(given_by + " needs a number of seconds, not " + *o.timeout);
  o.time_limit_source = given_by + (given_by == "--timeout" ? " " : "=") + *o.timeout;
}

// The options that choose how the program is built and run: --debug
// goes with none of the others (gdb runs once, with no time limit);
// --check may be watched.
void check_modes(const Options& o) {
  const std::pair<const std::optional<std::string>*, const char*> others[] = {
      {&o.check, "--check"}, {&o.watch, "--watch"}, {&o.timeout, "--timeout"}};
  if (!o.debug) return;
  for (const auto& [slot, name] : others)
    if (*slot) usage_error(std::string("--debug and ") + name + " exclude each other");
}

void check_values(Options& o) {
  check_modes(o);
  if (!o.cc) {
    const char* variable = std::getenv("BAS2C_CC");
    if (variable && *variable) o.cc = variable;
  }
  if (o.cc && o.cc->find_first_not_of(" \t") == std::string::npos) usage_error("--cc needs a command");
  if (o.keep_c && !fs::is_directory(*o.keep_c)) usage_error("--keep-c: " + *o.keep_c + " is not a folder");
  if (o.keys && o.keys_file) usage_error("--keys and --keys-file exclude each other");
  if (o.screen_size && !screen_size_text(*o.screen_size))
    usage_error("--screen-size needs WIDTHxHEIGHT, each 1 to 4096, not " + *o.screen_size);
  if (o.seed && !whole_number(*o.seed)) usage_error("--seed needs a whole number, not " + *o.seed);
  if (o.files && !fs::is_directory(*o.files)) usage_error("--files: " + *o.files + " is not a folder");
  if (o.keys_file && access(o.keys_file->c_str(), R_OK) != 0)
    usage_error("--keys-file: cannot read " + *o.keys_file + ": " + std::strerror(errno));
  check_view_values(o);
  read_time_limit(o);
}

// ---------------------------------------------------------------- the files the run writes

// The file an option names: its value, else its environment variable's.
std::optional<std::string> named_file(const Options& o, const OptionRow& row) {
  if (o.*row.slot) return o.*row.slot;
  const char* variable = std::getenv(row.variable);
  if (variable && *variable) return std::string(variable);
  return std::nullopt;
}

bool same_file(const std::string& path, const struct stat& program) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && st.st_dev == program.st_dev && st.st_ino == program.st_ino;
}

// Why `path` cannot be written, or "" when it can. An existing file is
// opened for writing and closed again, neither emptied nor changed; for a
// new one, its folder must let a file be made in it. Nothing is created.
std::string why_not_writable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    // A FIFO that no one reads yet (ENXIO) is opened by the program later.
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENXIO ? "" : std::strerror(errno);
    close(fd);
    return "";
  }
  if (errno != ENOENT) return std::strerror(errno);
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (stat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return "";
}

// A key script goes through a file when it is long, or holds a NUL byte.
bool fits_environment(const std::string& keys) {
  constexpr size_t kLongestKeysInEnvironment = 100000;
  return keys.size() <= kLongestKeysInEnvironment && keys.find('\0') == std::string::npos;
}

// Why a folder of files the run writes cannot be `path`, or "" when it
// can: an existing folder that lets files be made in it, or a new one
// whose parent folder does (the program makes it).
std::string why_not_a_folder(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? why_not_writable(path) : std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
  if (access(path.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return "";
}

}  // namespace

// Sets name=value in env, replacing an earlier value.
void set_variable(std::vector<std::string>& env, const std::string& name, const std::string& value) {
  const std::string prefix = name + "=";
  for (std::string& e : env)
    if (e.rfind(prefix, 0) == 0) {
      e = prefix + value;
      return;
    }
  env.push_back(prefix + value);
}

Options parse_options(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  refuse_unknown_options(args);
  Options o = read_arguments(args);
  check_values(o);
  return o;
}

int check_output_files(const Options& o, const struct stat& program) {
  for (const OptionRow& row : kOptions) {
    if (!row.writes) continue;
    const std::optional<std::string> path = named_file(o, row);
    if (!path || *path == "-") continue;
    if (same_file(*path, program)) {
      std::cerr << "bas2c-run: the " << row.writes << (row.folder ? " folder " : " file ") << *path
                << " is the program file " << o.program
                << "; it is left as it is\n";
      return kUsageStatus;
    }
    const std::string problem = row.folder ? why_not_a_folder(*path) : why_not_writable(*path);
    if (!problem.empty()) {
      std::cerr << "bas2c-run: cannot write the " << row.writes << (row.folder ? " folder " : " file ") << *path << ": "
                << problem << "\n";
      return kUsageStatus;
    }
  }
  return 0;
}

std::vector<std::string> program_environment(const Options& o, const fs::path& folder) {
  std::vector<std::string> env = current_environment();
  for (const OptionRow& row : kOptions) {
    if (!row.for_program || !(o.*row.slot)) continue;
    const std::string& value = *(o.*row.slot);
    if (row.slot == &Options::keys && !fits_environment(value) && write_file(folder / "keys", value))
      set_variable(env, "BAS2C_KEYS_FILE", (folder / "keys").string());
    else
      set_variable(env, row.variable, value);
  }
  return env;
}

}  // namespace bas2c_run
