/*
 * Builds and runs the bas2c-run command for one program in a given folder, and turns any name into
 * one fit for a test.
 */
#include "doc/basic_run.h"

#include <cctype>

#include "runtime/support.h"

namespace fs = std::filesystem;
using test_support::quoted;

namespace doc_test {

test_support::Ran run_basic(const BasicRun& run, const fs::path& dir) {
  rt_test::clear_options();  // only the options given here count
  fs::create_directories(dir / "files");
  std::string command = quoted(BAS2C_RUN) + " " + quoted(run.program.string()) + " --files files --seed 1";
  for (const std::string& option : run.options) command += " " + quoted(option);
  return test_support::run(command, dir, run.input);
}

std::string as_test_name(std::string name) {
  // The cast keeps bytes above 127 from reaching isalnum as negative values, which it does not
  // accept.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace doc_test
