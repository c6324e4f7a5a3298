/*
 * Helpers for tests that work with files and shell commands. run builds on the others: it writes
 * the input into dir, builds one sh line with every path quoted, then reads the captured output
 * back and removes the three files.
 */
#include "support/shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace test_support {

std::string quoted(const std::string& text) {
  std::string q = "'";
  // Each single quote becomes '\'' (close, escaped quote, reopen), so "it's" gives 'it'\''s'.
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

fs::path make_temp_dir(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X in place; failure yields an empty path.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

Ran run(const std::string& command, const fs::path& dir, const std::string& input) {
  const fs::path in = dir / ".stdin", out = dir / ".stdout", err = dir / ".stderr";
  write_text(in, input);
  std::string line = "cd " + quoted(dir.string()) + " && (" + command + ") <" + quoted(in.string()) + " >" +
                     quoted(out.string()) + " 2>" + quoted(err.string());
  int raw = std::system(line.c_str());
  // Exit status only on a normal exit; a command ended by a signal reports -1.
  Ran r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text(out), read_text(err)};
  fs::remove(in);
  fs::remove(out);
  fs::remove(err);
  return r;
}

}  // namespace test_support
