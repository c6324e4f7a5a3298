// What the tests of bas2c-run share: starting it in a folder of the
// test's own with its input and environment, waiting for it within a time
// limit, and a fixture whose runs each have their own TMPDIR and cache,
// so that the tests see bas2c-run's folders and nothing else.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support.h"

namespace rt_test {

namespace fs = std::filesystem;

constexpr double kTimeLimit = 120;  // seconds a run may take before the test ends it

struct Result {
  int status = -1;  // the exit status; -1 when it did not end in time
  std::string out, err;
};

// Starts argv in its own process group, in folder `cwd`, with `input` on
// standard input and the NAME=VALUE texts of `env` added to its environment.
pid_t start(const std::vector<std::string>& argv, const std::filesystem::path& cwd, const std::string& input,
            const std::vector<std::string>& env);

// Waits for the process started in `cwd` at most `limit` seconds; past
// that, ends its whole process group.
Result finish(pid_t pid, const std::filesystem::path& cwd, double limit = kTimeLimit);

Result run(const std::vector<std::string>& argv, const std::filesystem::path& cwd, const std::string& input = "",
           const std::vector<std::string>& env = {});

// Waits until `ready` says yes, at most `limit` seconds.
template <class F>
bool wait_until(F ready, double limit = kTimeLimit) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string first_line(const std::string& text);

// Runs of bas2c-run on prog.bas in a fresh folder.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = make_temp_dir();
    clear_options();
    unsetenv("BAS2C_TIMEOUT");
    tmp = dir / "tmp";
    fs::create_directory(tmp);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Every run has its own temporary folder and cache, so that the tests
  // see what bas2c-run leaves there.
  std::vector<std::string> environment(std::vector<std::string> more = {}) const {
    more.push_back("TMPDIR=" + tmp.string());
    more.push_back("XDG_CACHE_HOME=" + (dir / "cache").string());
    return more;
  }
  std::vector<std::string> argv(const std::vector<std::string>& options) const {
    std::vector<std::string> a = {BAS2C_RUN, "prog.bas"};
    a.insert(a.end(), options.begin(), options.end());
    return a;
  }
  Result run_program(const std::string& source, const std::vector<std::string>& options = {},
                     const std::string& input = "", const std::vector<std::string>& env = {}) {
    write_text(dir / "prog.bas", source);
    return run(argv(options), dir, input, environment(env));
  }
  pid_t start_program(const std::string& source, const std::vector<std::string>& options = {}) {
    write_text(dir / "prog.bas", source);
    return start(argv(options), dir, "", environment());
  }
  // The program file `device` ends the run with a message and status 1 or 2.
  void expect_a_message_for(const char* device) {
    Result r = finish(start({BAS2C_RUN, device}, dir, "", environment()), dir, 30);
    EXPECT_TRUE(r.status == 1 || r.status == 2) << device << ": " << r.status << "\n" << r.err;
    EXPECT_FALSE(r.out.empty() && r.err.empty()) << device;
    EXPECT_EQ(r.err.find("terminate"), std::string::npos) << device << "\n" << r.err;
    EXPECT_TRUE(folders_left().empty());
  }
  std::vector<std::string> folders_left() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp)) names.push_back(e.path().filename().string());
    return names;
  }
  fs::path dir;  // the test's folder, where prog.bas is and the runs start
  fs::path tmp;  // the runs' TMPDIR
};

}  // namespace rt_test
