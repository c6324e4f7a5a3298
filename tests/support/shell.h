// What tests share for files and commands: temporary folders, whole-file
// reads and writes, and shell commands with their output kept.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// The text, quoted for the shell.
std::string quoted(const std::string& text);
// A fresh folder under the system's temporary folder.
std::filesystem::path make_temp_dir(const std::string& prefix);
std::string read_text(const std::filesystem::path& path);
void write_text(const std::filesystem::path& path, const std::string& text);

struct Ran {
  int status;       // the exit status, or -1 when the command did not exit
  std::string out;  // its standard output
  std::string err;  // its standard error
};
// Runs `command` with sh in `dir`, standard input from `input`.
Ran run(const std::string& command, const std::filesystem::path& dir, const std::string& input = "");

}  // namespace test_support
