// Golden cases: a folder with the source `input.bas` and what its
// translation must give. `expected.c` holds the C text after the 7-line
// header comment (no file: the C text must be empty), with the parts of the
// fixed frame that every program gets under the default options written as
// one marker line each (see frame_parts), `expected.out` the
// messages on standard output, `expected.err` those on standard error (no
// file: empty), `status` the exit status (no file: 0). The source is
// translated as a file named prog.bas.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/shell.h"

namespace bas2c::testing {

// Whole-file reads and writes.
inline std::string read_file(const std::filesystem::path& path) { return test_support::read_text(path); }
inline void write_file(const std::filesystem::path& path, const std::string& text) {
  test_support::write_text(path, text);
}

// Every case folder below tests/<subsystem>/cases/.
std::vector<std::filesystem::path> golden_cases();

// The C text without its 7-line header comment.
std::string strip_header(const std::string& c_text);

// A part of the C file's frame as every program under the default options
// gets it, and the line that stands for it in an expected.c.
struct FramePart {
  const char* marker;  // the whole line, e.g. "@globals"
  const char* text;    // what it stands for
};
const std::vector<FramePart>& frame_parts();
// The expected C text with its marker lines replaced by their parts.
std::string expand_frame(const std::string& expected);
// The reverse: each part found at the start of a line becomes its marker
// (the first time only).
std::string compact_frame(const std::string& c_text);

// Checks the header comment's fixed lines; returns an error text or "".
std::string check_header(const std::string& c_text, const std::string& program_name);

}  // namespace bas2c::testing
