// The build: the runtime beside bas2c-run, the C compiler's command, and
// a compiler that fails explained in words.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "run/run.h"

namespace fs = std::filesystem;

namespace bas2c_run {
namespace {

const char* const kCompiler = "cc";

std::vector<std::string> split_flags(const std::string& text) {
  std::vector<std::string> flags;
  std::istringstream in(text);
  std::string f;
  while (in >> f) flags.push_back(f);
  return flags;
}

std::vector<std::string> compiler_command(const Runtime& runtime, const fs::path& c_file, const fs::path& binary) {
  // An int given where the runtime takes an address, or an address of
  // another type, is an error: it would be read as that address. No
  // built-in function of the compiler takes the place of a function of
  // the program's own that has its name, and what the program defines is
  // its own: no library it runs with sees it (a variable named stdout
  // does not stand in for the C library's), but for the settings and
  // onmessage, which the header declares visible.
  // -O1: a loop of fixed-point arithmetic runs about as fast as at -O2
  // (and twice as fast as without), for a build a few percent longer.
  std::vector<std::string> cc = {kCompiler,  "-std=gnu89", "-O1", "-fwrapv", "-fno-builtin", "-fvisibility=hidden",
                                 "-Werror=int-conversion", "-Werror=incompatible-pointer-types"};
  for (const std::string& f : split_flags(BAS2C_RUN_CFLAGS)) cc.push_back(f);
  // The program finds the runtime's shared library where this one did.
  const std::string lib_dir = runtime.library.parent_path().string();
  cc.insert(cc.end(), {"-I", runtime.include_dir.string(), "-o", binary.string(), c_file.string(),
                       runtime.library.string(), "-Xlinker", "-rpath", "-Xlinker", lib_dir, "-lm"});
  return cc;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What went wrong with the compiler, for the line after its messages.
std::string compiler_failure(const Ending& e, bool said_anything, const std::string& program_name) {
  const std::string compiler = std::string("the C compiler (") + kCompiler + ")";
  if (!e.started) return "cannot start " + compiler + ": " + std::strerror(errno);
  if (WIFSIGNALED(e.wait_status))
    return compiler + " stopped while it built " + program_name + ": " + signal_in_words(WTERMSIG(e.wait_status));
  if (WEXITSTATUS(e.wait_status) == 0) return compiler + " made no program from the translation of " + program_name;
  if (said_anything) return "the C compiler failed on the translation of " + program_name;
  return compiler + " failed on the translation of " + program_name + " with status " +
         std::to_string(WEXITSTATUS(e.wait_status)) + " and no message";
}

}  // namespace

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

std::optional<fs::path> build_program(const std::string& c_text, const Runtime& runtime, const fs::path& folder,
                                      const std::string& program_name) {
  const fs::path c_file = folder / "program.c", binary = folder / "program", log_file = folder / "cc.log";
  if (!write_file(c_file, c_text)) {
    std::cerr << "bas2c-run: cannot write " << c_file.string() << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  const int log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (log < 0) {
    std::cerr << "bas2c-run: cannot write " << log_file.string() << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  const Ending e = run_child(compiler_command(runtime, c_file, binary), current_environment(), log);
  const int error = errno;
  close(log);
  if (e.started && WIFEXITED(e.wait_status) && WEXITSTATUS(e.wait_status) == 0 && fs::exists(binary)) return binary;
  const std::string messages = read_file(log_file);
  errno = error;
  std::cerr << messages << "bas2c-run: " << compiler_failure(e, !messages.empty(), program_name) << "\n";
  return std::nullopt;
}

}  // namespace bas2c_run
