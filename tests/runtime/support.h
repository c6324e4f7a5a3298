// Shared pieces of the runtime's tests: a fixture that starts a run of the
// runtime with a private files folder, and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/shell.h"
#include "krnuser.h"
#include "program.h"

namespace rt_test {

std::filesystem::path make_temp_dir();
// Unsets every BAS2C_ variable the runtime reads.
void clear_options();
using test_support::read_text;
using test_support::write_text;

// A PNG file's pixels as grey levels 0 to 255, row by row.
struct Image {
  int width = 0, height = 0;            // in pixels; 0 when the file could not be read
  std::vector<std::vector<int>> grey;   // grey[y][x]
};
Image read_png(const std::filesystem::path& path);

// Each test starts from: files in a fresh folder, an empty key script (so
// no test waits on a terminal), seed 1, no trace and no screen file. A
// test changes the options with set() before start().
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void set(const char* name, const std::string& value);
  void start();
  // Standard input reads `text` from here on.
  void feed_stdin(const std::string& text);

  std::filesystem::path dir;
};

}  // namespace rt_test
