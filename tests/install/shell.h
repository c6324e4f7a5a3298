// Running a shell command from a test, with its output kept in files.
#pragma once

#include <filesystem>
#include <string>

namespace tool_test {

// The text, quoted for the shell.
std::string quoted(const std::string& text);
// A fresh folder under the system's temporary folder.
std::filesystem::path make_temp_dir(const std::string& prefix);
std::string read_text(const std::filesystem::path& path);

struct Ran {
  int status;       // the exit status, or -1 when the command did not exit
  std::string out;  // its standard output
  std::string err;  // its standard error
};
// Runs `command` with sh in `dir`, standard input from `input`.
Ran run(const std::string& command, const std::filesystem::path& dir, const std::string& input = "");

}  // namespace tool_test
