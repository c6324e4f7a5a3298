// The generated C is valid C: the C text of every golden case that
// translates (expected status 0) is compiled with gcc -fsyntax-only against
// the runtime's header runtime/include/krnuser.h. A case folder holding a
// file named `invalid_c` (its one line says why) is skipped: its C is
// knowingly not valid because of a fault of the source program itself, for
// example a GOTO across functions or a call with the wrong number of
// arguments; whatever the translator can catch it refuses instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "driver/driver.h"
#include "support/golden.h"

namespace fs = std::filesystem;

namespace bas2c::testing {
namespace {

bool expects_success(const fs::path& dir) {
  return !fs::exists(dir / "status") || std::stoi(read_file(dir / "status")) == 0;
}

std::vector<fs::path> translating_cases() {
  std::vector<fs::path> cases;
  for (const fs::path& dir : golden_cases())
    if (expects_success(dir)) cases.push_back(dir);
  return cases;
}

bool have_gcc() {
  static const bool found = std::system("gcc --version >/dev/null 2>&1") == 0;
  return found;
}

// Runs a shell command; returns its exit status and sets `output` to what
// it wrote on standard output and standard error.
int run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) output.append(buf.data(), n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const fs::path& p) {
  std::string s = "'";
  for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return s + "'";
}

class CValidity : public ::testing::TestWithParam<fs::path> {};

TEST_P(CValidity, CompilesWithGcc) {
  const fs::path dir = GetParam();
  if (fs::exists(dir / "invalid_c")) GTEST_SKIP() << "marked invalid_c: " << read_file(dir / "invalid_c");
  if (!have_gcc()) GTEST_SKIP() << "gcc is not available";

  Outcome got = translate_source(read_file(dir / "input.bas"), "prog.bas");
  ASSERT_EQ(got.status, 0) << got.out << got.err;

  const fs::path header = fs::path(BAS2C_RUNTIME_INCLUDE_DIR) / "krnuser.h";
  std::string name = fs::relative(dir, BAS2C_TEST_DIR).string();
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  const fs::path c_file =
      fs::temp_directory_path() / ("bas2c-validity-" + std::to_string(getpid()) + "-" + name + ".c");
  write_file(c_file, got.c_text);
  std::string output;
  int status = run("gcc -std=gnu89 -fsyntax-only -Werror=implicit-function-declaration -include " +
                       quoted(header) + " -I" + quoted(header.parent_path()) + " " + quoted(c_file),
                   output);
  fs::remove(c_file);
  EXPECT_EQ(status, 0) << "gcc rejects the C text of " << dir.string() << ":\n"
                       << output << "\n(a `#` constant that gcc does not know is declared in "
                       << header.string() << "; C that is knowingly invalid is marked by a file invalid_c "
                       << "in the case folder)";
}

std::string case_name(const ::testing::TestParamInfo<fs::path>& info) {
  std::string rel = fs::relative(info.param, BAS2C_TEST_DIR).string();
  for (char& c : rel)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return rel;
}

INSTANTIATE_TEST_SUITE_P(Cases, CValidity, ::testing::ValuesIn(translating_cases()), case_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CValidity);

}  // namespace
}  // namespace bas2c::testing
