// Execution tests: BASIC programs run through bas2c-run, their standard
// output (and the files they write) compared with what the BASIC means.
//
// Each case is a folder tests/run/cases/<group>/<case>/ holding:
//   input.bas      the program
//   stdin          its standard input (none: empty)
//   keys           its key script, passed with --keys (none: no option)
//   expected.out   its standard output
//   status         its exit status (none: 0)
//   files/         files it must leave in its files folder, byte for byte
//   given/         files put in its files folder before it runs
//   checked.err    for a program that writes a string past its size (which
//                  the runtime cuts to fit), the report of --check, with
//                  PROGRAM standing for the program's file
// The program runs in a fresh files folder with random numbers seeded 1,
// for two minutes at most, built three ways: by bas2c-run's own choice of
// compiler, by the system's C compiler with optimisation (--cc cc), and
// with run-time checks (--check), which change nothing in a valid program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> cases() {
  std::vector<fs::path> found;
  fs::path root = fs::path(BAS2C_SOURCE_DIR) / "tests" / "run" / "cases";
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().filename() == "input.bas") found.push_back(e.path().parent_path());
  std::sort(found.begin(), found.end());
  return found;
}

struct Ran {
  int status = -1;
  std::string out, err;
};

// Runs argv with standard input from `in`, in folder `cwd`.
Ran run(const std::vector<std::string>& argv, const fs::path& in, const fs::path& cwd) {
  const fs::path out = cwd / ".out", err = cwd / ".err";
  pid_t pid = fork();
  if (pid == 0) {
    int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                  open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
    for (int i = 0; i < 3; i++) dup2(fds[i], i);
    if (chdir(cwd.c_str()) != 0) _exit(126);
    // Programs are built anew, not taken from the user's cache.
    setenv("XDG_CACHE_HOME", (cwd / "cache").c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Ran r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = read_file(out);
  r.err = read_file(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

// How a case's program is built.
enum class Build { kPlain, kOptimised, kChecked };

// A case's folder and its build.
using ExecCase = std::tuple<fs::path, Build>;

class Exec : public ::testing::TestWithParam<ExecCase> {};

TEST_P(Exec, ComputesWhatItsBasicMeans) {
  const auto& [dir, build] = GetParam();
  const bool checked = build == Build::kChecked;
  const fs::path work = fs::temp_directory_path() / ("bas2c-exec-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "files");
  if (fs::exists(dir / "given")) fs::copy(dir / "given", work / "files", fs::copy_options::recursive);
  // A program that never ends is stopped (status 124) instead of holding up the tests.
  std::vector<std::string> argv = {BAS2C_RUN, (dir / "input.bas").string(), "--files", (work / "files").string(),
                                   "--seed", "1", "--timeout", "120"};
  if (checked) argv.push_back("--check");
  if (build == Build::kOptimised) argv.insert(argv.end(), {"--cc", "cc"});
  if (fs::exists(dir / "keys")) {
    argv.push_back("--keys");
    argv.push_back(read_file(dir / "keys"));
  }
  const fs::path in = fs::exists(dir / "stdin") ? dir / "stdin" : fs::path("/dev/null");
  Ran r = run(argv, in, work);
  if (checked && fs::exists(dir / "checked.err")) {
    EXPECT_EQ(r.status, 134) << r.err;
    std::string report = read_file(dir / "checked.err");
    for (size_t at; (at = report.find("PROGRAM")) != std::string::npos;)
      report.replace(at, 7, (dir / "input.bas").string());
    EXPECT_EQ(r.err, report);
    fs::remove_all(work);
    return;
  }

  int status = fs::exists(dir / "status") ? std::stoi(read_file(dir / "status")) : 0;
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_EQ(r.out, read_file(dir / "expected.out")) << r.err;
  // The checks find no fault in a valid program.
  if (checked) {
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
  }
  if (fs::exists(dir / "files")) {
    for (const auto& e : fs::recursive_directory_iterator(dir / "files")) {
      if (!e.is_regular_file()) continue;
      fs::path written = work / "files" / fs::relative(e.path(), dir / "files");
      EXPECT_TRUE(fs::exists(written)) << written;
      EXPECT_EQ(read_file(written), read_file(e.path())) << written;
    }
  }
  fs::remove_all(work);
}

std::string case_name(const ::testing::TestParamInfo<ExecCase>& info) {
  const auto& [dir, build] = info.param;
  std::string rel = fs::relative(dir, fs::path(BAS2C_SOURCE_DIR) / "tests" / "run" / "cases").string();
  for (char& c : rel)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return build == Build::kChecked ? rel + "_checked" : build == Build::kOptimised ? rel + "_cc" : rel;
}

INSTANTIATE_TEST_SUITE_P(Cases, Exec, ::testing::Combine(::testing::ValuesIn(cases()),
                                                           ::testing::Values(Build::kPlain, Build::kOptimised, Build::kChecked)),
                         case_name);

}  // namespace
