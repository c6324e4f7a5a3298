// The build: the runtime beside bas2c-run, the C compiler and its command
// for each kind of build, its messages told in BASIC lines, and a
// compiler that fails explained in words.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <regex>
#include <sstream>

#include "driver/driver.h"
#include "run/run.h"

namespace fs = std::filesystem;

namespace bas2c_run {
namespace {

const char* const kDefaultCompiler = "cc";
const char* const kTinyCompiler = "tcc";

std::vector<std::string> split_words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

std::string join_words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// The file `name` runs: itself when it holds a slash, else the first
// executable of that name on PATH; "" when there is none.
std::string find_command(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate.string();
  }
  return "";
}

Compiler compiler_of(const std::vector<std::string>& command) {
  Compiler c;
  c.command = command;
  c.resolved = find_command(command.front());
  const std::string base = fs::path(command.front()).filename().string();
  c.tiny = base.find(kTinyCompiler) != std::string::npos;
  return c;
}

// By its name or, for a name such as cc, by the file it leads to.
bool is_clang(const Compiler& c) {
  auto names_clang = [](const fs::path& p) { return p.filename().string().find("clang") != std::string::npos; };
  if (names_clang(c.command.front())) return true;
  std::error_code error;
  const fs::path real = c.resolved.empty() ? fs::path() : fs::canonical(c.resolved, error);
  return !error && !real.empty() && names_clang(real);
}

// The flags of a gcc-like compiler that every build takes. An int given
// where the runtime takes an address, or an address of another type, is
// an error: it would be read as that address. No built-in function of the
// compiler takes the place of a function of the program's own that has
// its name, and what the program defines is its own: no library it runs
// with sees it (a variable named stdout does not stand in for the C
// library's), but for the settings and onmessage, which the header
// declares visible. Messages name lines without columns, which are the
// C text's, without the source line, which bas2c-run shows, and without
// the runtime's macros a message passes through; the header comment's
// "/*" lines are as they must be.
std::vector<std::string> gcc_flags(const Compiler& c) {
  std::vector<std::string> flags = {"-std=gnu89",  "-fwrapv", "-fno-builtin", "-fvisibility=hidden",
                                    "-Werror=int-conversion", "-Werror=incompatible-pointer-types",
                                    "-fno-show-column", "-Wno-comment"};
  if (is_clang(c)) {
    flags.insert(flags.end(), {"-fno-caret-diagnostics", "-fmacro-backtrace-limit=1"});
  } else {
    flags.insert(flags.end(), {"-fno-diagnostics-show-caret", "-ftrack-macro-expansion=0"});
  }
  return flags;
}

// The flags of each kind of build with a gcc-like compiler: a plain run
// with the flags the runtime was built with for the sanitizers, at -O2 (a
// loop of fixed-point arithmetic runs a third faster than at -O1 and
// three times as fast as without, for a build a tenth longer); a checked one
// with the sanitizers of the checked runtime; one for gdb with its
// debugging information and no optimisation.
std::vector<std::string> kind_flags(BuildKind kind) {
  switch (kind) {
    case BuildKind::kRun:
      return split_words(BAS2C_RUN_CFLAGS + std::string(" -O2"));
    case BuildKind::kCheck:
      return split_words(BAS2C_CHECK_CFLAGS + std::string(" -O0"));
    case BuildKind::kDebug: {
      std::vector<std::string> flags = split_words(BAS2C_RUN_CFLAGS);
      flags.insert(flags.end(), {"-g", "-O0"});
      return flags;
    }
  }
  return {};
}

const fs::path& library_of(const BuildRequest& b) {
  return b.kind == BuildKind::kCheck ? b.runtime->check_library : b.runtime->library;
}

// All the flags of a build with a gcc-like compiler. gcc compiles a plain
// run as the whole program it is: what the runtime cannot see (all but
// the names the header keeps visible) is the program's own, and its
// variables may stay in registers across the runtime's calls that call no
// code of the program.
std::vector<std::string> build_flags(const BuildRequest& b) {
  std::vector<std::string> flags = gcc_flags(b.compiler);
  for (const std::string& f : kind_flags(b.kind)) flags.push_back(f);
  if (b.kind == BuildKind::kRun && !is_clang(b.compiler)) flags.push_back("-fwhole-program");
  return flags;
}

// The program finds the runtime's shared library where this one did.
std::vector<std::string> gcc_command(const BuildRequest& b) {
  std::vector<std::string> cc = b.compiler.command;
  for (const std::string& f : build_flags(b)) cc.push_back(f);
  const fs::path& library = library_of(b);
  cc.insert(cc.end(), {"-I", b.runtime->include_dir.string(), "-o", binary_of(b).string(), c_file_of(b).string(),
                       library.string(), "-Xlinker", "-rpath", "-Xlinker", library.parent_path().string(), "-lm"});
  return cc;
}

// tcc has no -fvisibility=hidden and lets a program's name stand in for a
// library's of that name: the program is compiled to an object, whose
// names are made local but for main and the names the header declares
// visible, then linked.
fs::path object_of(const BuildRequest& b) { return b.folder / "program.o"; }

const char* const kTinyFlags[] = {"-std=gnu89", "-fno-builtin", "-Wno-implicit-function-declaration"};

std::vector<std::string> tiny_compile_command(const BuildRequest& b) {
  std::vector<std::string> cc = b.compiler.command;
  cc.insert(cc.end(), std::begin(kTinyFlags), std::end(kTinyFlags));
  cc.insert(cc.end(), {"-I", b.runtime->include_dir.string(), "-c", "-o", object_of(b).string(),
                       c_file_of(b).string()});
  return cc;
}

std::vector<std::string> tiny_link_command(const BuildRequest& b) {
  std::vector<std::string> cc = b.compiler.command;
  const fs::path& library = library_of(b);
  cc.insert(cc.end(), {"-o", binary_of(b).string(), object_of(b).string(), library.string(),
                       "-Wl,-rpath=" + library.parent_path().string(), "-lm"});
  return cc;
}

// main and the names krnuser.h declares visible (_KRN_SHARED).
std::vector<std::string> visible_names(const fs::path& header) {
  std::istringstream lines(read_file(header));
  std::string line;
  std::vector<std::string> names = {"main"};
  const std::string mark = "_KRN_SHARED ";
  const std::regex name(R"(([A-Za-z_]\w*)\s*(,|;|\())");
  while (std::getline(lines, line)) {
    const size_t at = line.find(mark);
    if (at == std::string::npos || line.rfind("#define", 0) == 0) continue;
    std::string rest = line.substr(at + mark.size());
    for (std::sregex_iterator m(rest.begin(), rest.end(), name), end; m != end; ++m) {
      names.push_back((*m)[1].str());
      if ((*m)[2] == "(") break;
    }
  }
  return names;
}

// Warnings of tcc that gcc-like builds make errors: an int where an
// address is taken, an address of another type.
bool has_address_warning(const std::string& messages) {
  for (const char* words : {"pointer from integer", "integer from pointer", "incompatible pointer type"})
    if (messages.find(words) != std::string::npos) return true;
  return false;
}

// ---------------------------------------------------------------- messages

// The compiler's messages as the user reads them: in BASIC words and
// places only. The private folder is named nowhere; "In function 'main'"
// is the main program; the notes that name other files than the BASIC
// one (the runtime's header, its macros) and the lines that say which
// file included it are left out; a place in the C text outside the line
// directives (the translator's own lines) is told as the BASIC file; no
// columns; and the BASIC line follows each message on one.
class MessageRewriter {
 public:
  MessageRewriter(const BuildRequest& b, const std::string& source)
      : b_(b), c_name_(c_file_of(b).filename().string()) {
    std::istringstream in(source);
    std::string line;
    while (std::getline(in, line)) basic_lines_.push_back(line);
  }

  std::string rewrite(const std::string& messages) const {
    static const std::regex main_function("In function (?:'|‘)main(?:'|’)");
    std::istringstream in(messages);
    std::string line, out;
    while (std::getline(in, line)) {
      line = without_folder(line);
      if (is_inclusion(line) || is_note_elsewhere(line)) continue;
      line = std::regex_replace(as_basic_file(line), main_function, "In the main program");
      out += line + "\n";
      out += basic_line_after(line);
    }
    return out;
  }

 private:
  std::string without_folder(std::string line) const {
    for (fs::path folder : {b_.folder, fs::weakly_canonical(b_.folder)}) {
      const std::string prefix = folder.string() + "/";
      for (size_t at; (at = line.find(prefix)) != std::string::npos;) line.erase(at, prefix.size());
    }
    return line;
  }

  // "In file included from prog.c:8:" and its "                 from ..." lines.
  static bool is_inclusion(const std::string& line) {
    static const std::regex inclusion(R"(^(In file included| +) from \S+:\d+[:,]$)");
    return std::regex_match(line, inclusion);
  }

  // A note about another file than the BASIC one, or about no file.
  bool is_note_elsewhere(const std::string& line) const {
    const size_t note = line.find(" note: ");
    if (line.rfind("note: ", 0) == 0) return true;
    return note != std::string::npos && line.rfind(b_.program_name + ":", 0) != 0;
  }

  // "prog.c:12: error: ..." as "prog.bas: error: ...".
  std::string as_basic_file(const std::string& line) const {
    const std::string prefix = c_name_ + ":";
    if (line.rfind(prefix, 0) != 0) return line;
    size_t end = prefix.size();
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) end++;
    if (end < line.size() && line[end] == ':' && end > prefix.size()) end++;
    return b_.program_name + ":" + line.substr(end);
  }

  // "   12 | the BASIC line" after a message that names a line of the
  // BASIC file.
  std::string basic_line_after(const std::string& line) const {
    const std::string name = b_.program_name + ":";
    if (line.rfind(name, 0) != 0) return "";
    const size_t end = line.find(':', name.size());
    const std::string digits = line.substr(name.size(), end - name.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return "";
    const size_t n = std::stoul(digits);
    if (n < 1 || n > basic_lines_.size()) return "";
    std::string number = std::to_string(n);
    return std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number + " | " + basic_lines_[n - 1] + "\n";
  }

  const BuildRequest& b_;
  std::string c_name_;                    // the C file's name, without its folder
  std::vector<std::string> basic_lines_;  // the BASIC file's lines
};

// What went wrong with a step of the build, for the line after its messages.
std::string compiler_failure(const Ending& e, bool said_anything, const std::string& command,
                             const std::string& program_name) {
  const std::string compiler = "the C compiler (" + command + ")";
  if (!e.started) return "cannot start " + compiler + ": " + std::strerror(errno);
  if (WIFSIGNALED(e.wait_status))
    return compiler + " stopped while it built " + program_name + ": " + signal_in_words(WTERMSIG(e.wait_status));
  if (WEXITSTATUS(e.wait_status) == 0) return compiler + " made no program from the translation of " + program_name;
  if (said_anything) return "the C compiler failed on the translation of " + program_name;
  return compiler + " failed on the translation of " + program_name + " with status " +
         std::to_string(WEXITSTATUS(e.wait_status)) + " and no message";
}

// The steps of a build: commands run with the private folder as their
// TMPDIR, their messages kept and rewritten. A step that fails gives its
// messages and why it failed in `failure`.
class Steps {
 public:
  explicit Steps(const BuildRequest& b, const std::string& source) : b_(b), rewriter_(b, source) {}

  bool run(const std::vector<std::string>& command, std::string& messages, std::string& failure) {
    const fs::path log_file = b_.folder / "cc.log";
    const int log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (log < 0) {
      failure = std::string("bas2c-run: cannot write the compiler's messages: ") + std::strerror(errno) + "\n";
      return false;
    }
    std::vector<std::string> env = current_environment();
    set_variable(env, "TMPDIR", b_.folder.string());
    const Ending e = run_child(command, env, log);
    const int error = errno;
    close(log);
    messages = rewriter_.rewrite(read_file(log_file));
    if (e.started && WIFEXITED(e.wait_status) && WEXITSTATUS(e.wait_status) == 0) return true;
    errno = error;
    failure = messages + "bas2c-run: " + compiler_failure(e, !messages.empty(), command.front(), b_.program_name) + "\n";
    return false;
  }

 private:
  const BuildRequest& b_;
  MessageRewriter rewriter_;
};

bool build_with_gcc(const BuildRequest& b, Steps& steps, std::string& failure) {
  std::string messages;
  if (!steps.run(gcc_command(b), messages, failure)) return false;
  std::cerr << messages;
  return true;
}

bool build_with_tcc(const BuildRequest& b, Steps& steps, std::string& failure) {
  std::string messages, more;
  if (!steps.run(tiny_compile_command(b), messages, failure)) return false;
  if (has_address_warning(messages)) {
    failure = messages + "bas2c-run: the C compiler failed on the translation of " + b.program_name +
              ": a number where an address is taken, or an address of another type\n";
    return false;
  }
  if (!make_names_local(object_of(b), visible_names(b.runtime->include_dir / "krnuser.h"))) {
    failure = "bas2c-run: the object file of " + b.program_name + " is not as tcc writes it\n";
    return false;
  }
  if (!steps.run(tiny_link_command(b), more, failure)) return false;
  std::cerr << messages;
  return true;
}

// A build with tcc that fails is made again with cc, which tells what is
// wrong, or builds C that only it takes (INLINE lines may use its
// built-in functions).
bool build_with(const BuildRequest& b, Steps& steps) {
  std::string failure;
  if (b.compiler.tiny) {
    if (build_with_tcc(b, steps, failure)) return true;
    BuildRequest again = b;
    again.compiler = compiler_of({kDefaultCompiler});
    Steps steps_again(again, *b.source);
    failure.clear();
    if (build_with_gcc(again, steps_again, failure)) return true;
  } else if (build_with_gcc(b, steps, failure)) {
    return true;
  }
  std::cerr << failure;
  return false;
}

}  // namespace

std::optional<Runtime> find_runtime() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const fs::path dir = exe.parent_path(), build_tree = dir / "runtime", lib = dir.parent_path() / "lib";
  const Runtime candidates[] = {
      {build_tree / "include", build_tree / "libbas2c_runtime.so", build_tree / "libbas2c_runtime_check.so",
       build_tree / "bas2c_gdb.py"},
      {dir.parent_path() / "include", lib / "libbas2c_runtime.so", lib / "libbas2c_runtime_check.so",
       lib / "bas2c_gdb.py"},
  };
  for (const Runtime& r : candidates)
    if (fs::is_regular_file(r.include_dir / "krnuser.h") && fs::is_regular_file(r.library)) return r;
  return std::nullopt;
}

Compiler optimising_compiler() { return compiler_of({kDefaultCompiler}); }

Compiler choose_compiler(const Options& o, BuildKind kind) {
  if (o.cc) return compiler_of(split_words(*o.cc));
  if (kind == BuildKind::kCheck) return compiler_of({BAS2C_CHECK_CC});
  const bool sanitized = !split_words(BAS2C_RUN_CFLAGS).empty();
  if (kind == BuildKind::kRun && !sanitized && !find_command(kTinyCompiler).empty())
    return compiler_of({kTinyCompiler});
  return compiler_of({kDefaultCompiler});
}

fs::path c_file_of(const BuildRequest& b) {
  const std::string c_name = fs::path(bas2c::derive_output_name(b.program_name)).filename().string();
  return (b.keep_dir ? *b.keep_dir : b.folder) / c_name;
}

fs::path binary_of(const BuildRequest& b) {
  if (!b.keep_dir) return b.folder / "program";
  return *b.keep_dir / fs::path(c_file_of(b)).stem();
}

std::string build_identity(const BuildRequest& b) {
  std::ostringstream id;
  auto file = [&](const fs::path& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    id << path.string() << " " << st.st_size << " " << st.st_mtim.tv_sec << "." << st.st_mtim.tv_nsec << " "
       << st.st_ino << "\n";
  };
  id << static_cast<int>(b.kind) << " " << join_words(b.compiler.command) << "\n";
  file(b.compiler.resolved);
  if (b.compiler.tiny) {
    id << join_words({std::begin(kTinyFlags), std::end(kTinyFlags)}) << "\n";
  } else {
    id << join_words(build_flags(b)) << "\n";
  }
  file(library_of(b));
  file(b.runtime->include_dir / "krnuser.h");
  return id.str();
}

std::optional<fs::path> build_program(const BuildRequest& b) {
  if (!write_file(c_file_of(b), *b.c_text)) {
    std::cerr << "bas2c-run: cannot write " << c_file_of(b).filename().string() << ": " << std::strerror(errno)
              << "\n";
    return std::nullopt;
  }
  Steps steps(b, *b.source);
  if (!build_with(b, steps)) return std::nullopt;
  if (!fs::exists(binary_of(b))) {
    std::cerr << "bas2c-run: the C compiler (" << b.compiler.command.front()
              << ") made no program from the translation of " << b.program_name << "\n";
    return std::nullopt;
  }
  return binary_of(b);
}

}  // namespace bas2c_run
