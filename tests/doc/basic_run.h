// Running a program of the documentation as its reader would: bas2c-run in
// a fresh folder, with the program's files in files/ there and random
// numbers seeded 1.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/shell.h"

namespace doc_test {

struct BasicRun {
  std::filesystem::path program;     // the BASIC file (relative: to the folder it runs in)
  std::string input;                 // its standard input
  std::vector<std::string> options;  // further options of bas2c-run (keys, screen)
};

// Runs it in `dir`, which the caller made and removes.
test_support::Ran run_basic(const BasicRun& run, const std::filesystem::path& dir);

// A name as a test's name: letters and digits, '_' for anything else.
std::string as_test_name(std::string name);

}  // namespace doc_test
