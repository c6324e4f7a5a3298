// Golden cases: a folder with the source `input.bas` and what its
// translation must give. `expected.c` holds the C text after the 7-line
// header comment (no file: the C text must be empty), `expected.out` the
// messages on standard output, `expected.err` those on standard error (no
// file: empty), `status` the exit status (no file: 0). The source is
// translated as a file named prog.bas.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bas2c::testing {

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& text);

// Every case folder below tests/<subsystem>/cases/.
std::vector<std::filesystem::path> golden_cases();

// The C text without its 7-line header comment.
std::string strip_header(const std::string& c_text);

// Checks the header comment's fixed lines; returns an error text or "".
std::string check_header(const std::string& c_text, const std::string& program_name);

}  // namespace bas2c::testing
