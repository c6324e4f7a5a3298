// The translator's entry points: the command line, and a translation of a
// text held in memory (for tests and the fuzzer).
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace bas2c {

// What one translation produced.
struct Outcome {
  int status = 0;
  std::string c_text;  // the C file (partial after a generation error)
  std::string out;     // messages on standard output
  std::string err;     // messages on standard error (without the banner)
};

// Translates `source` as the command line translates a file named
// `file_name`. A non-zero `now` fixes the date in the header comment.
Outcome translate_source(std::string_view source, const std::string& file_name, time_t now = 0);

// Translates what `in` holds, read as the command line reads its input
// file, into the same Outcome as translate_source; with line_directives
// as the command line's --line-directives.
Outcome translate_file(FILE* in, const std::string& file_name, time_t now = 0, bool line_directives = false);

// Opens the input file as the command line does: null, with errno set,
// when it cannot be opened or is a folder (EISDIR).
FILE* open_input(const std::string& file_name);

// The command line: bas2c [input [output]].
int run_command_line(int argc, char** argv);

// Opens /dev/null on each of the descriptors 0 to 2 that is closed, so that
// no file opened later takes the place of a standard stream.
void open_missing_standard_streams();

// The output name derived from an input name: the last path component cut
// at its first "." that follows a character other than ".", then ".c".
std::string derive_output_name(const std::string& input);

extern const char* const version_text;

}  // namespace bas2c
