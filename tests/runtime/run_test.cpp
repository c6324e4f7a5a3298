// bas2c-run: translation errors as bas2c reports them, compiler errors,
// exit statuses, standard input, the options, the bundled example, and the
// runtime found beside an installed bas2c-run.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "support.h"

namespace fs = std::filesystem;

namespace rt_test {
namespace {

struct Result {
  int status = -1;
  std::string out, err;
};

// Runs argv in folder `cwd` with `input` on standard input.
Result run(const std::vector<std::string>& argv, const fs::path& cwd, const std::string& input = "") {
  const fs::path in = cwd / ".in", out = cwd / ".out", err = cwd / ".err";
  write_text(in, input);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                  open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
    for (int i = 0; i < 3; i++) dup2(fds[i], i);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  Result r;
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = read_text(out);
  r.err = read_text(err);
  return r;
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = make_temp_dir();
    clear_options();
  }
  void TearDown() override { fs::remove_all(dir); }
  Result run_program(const std::string& source, std::vector<std::string> options = {},
                     const std::string& input = "") {
    write_text(dir / "prog.bas", source);
    std::vector<std::string> argv = {BAS2C_RUN, "prog.bas"};
    argv.insert(argv.end(), options.begin(), options.end());
    return run(argv, dir, input);
  }
  fs::path dir;
};

TEST_F(RunTest, ProgramsRunWithTheirInputOptionsAndExitStatus) {
  struct Case {
    const char* what;
    const char* source;
    std::vector<std::string> options;
    const char* input;
    int status;
    const char* out;
  };
  const Case cases[] = {
      {"print", "PRINT \"a\", 1 + 2\n", {}, "", 0, "a3\n"},
      {"fixed arithmetic", "DIM f AS DOUBLE\nf = 1.5 * 3\nPRINT f, \" \", f / 4\n", {}, "", 0, "4.50 1.13\n"},
      {"standard input", "DIM s[10] AS CHAR\nINPUT \"Name? \", s\nPRINT \"Hi \", s\n", {}, "Bob\n", 0,
       "Name? Bob\nHi Bob\n"},
      {"EXIT PROGRAM", "PRINT \"a\"\nEXIT PROGRAM\nPRINT \"b\"\n", {}, "", 0, "a\n"},
      {"the program's own status", "PRINT \"x\"\nINLINE exit(7);\n", {}, "", 7, "x\n"},
      {"keys", "DIM k AS INT\nk = GETKEY\nPRINT k\nk = GETKEY\nPRINT k\n", {"--keys", "{UP}q"}, "", 0, "257\n113\n"},
      {"keys from a file", "DIM k AS INT\nk = GETKEY\nPRINT k\n", {"--keys-file", "keys.txt"}, "", 0, "13\n"},
      {"no key left", "DIM k AS INT\nk = GETKEY\nPRINT k\n", {"--keys", ""}, "", 3, ""},
      {"Esc in a loop ends the program",
       "DIM k AS INT\nWHILE 1\nk = k + 1\nWEND\n", {"--keys=\\e"}, "", 0, ""},
      {"files in their folder", "OPEN \"f.txt\" FOR WRITE AS 1\nPRINT #1, \"in\"\nCLOSE 1\n", {"--files", "data"}, "",
       0, ""},
      {"seeded random numbers", "PRINT RND(1)\n", {"--seed", "5"}, "", 0, "0\n"},
      {"real time", "WAIT 20\nPRINT \"done\"\n", {"--real-time"}, "", 0, "done\n"},
  };
  write_text(dir / "keys.txt", "\n");
  fs::create_directory(dir / "data");
  for (const Case& c : cases) {
    Result r = run_program(c.source, c.options, c.input);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.what;
  }
  EXPECT_EQ(read_text(dir / "data" / "f.txt"), "in\n");
  EXPECT_FALSE(fs::exists(dir / "f.txt"));
}

// The program with one of every statement, every key answered with Enter.
TEST_F(RunTest, EveryStatementRunsToItsEnd) {
  std::string keys;
  for (int i = 0; i < 40; i++) keys += "\\n";
  Result r = run({BAS2C_RUN, std::string(BAS2C_SOURCE_DIR) + "/tests/driver/cases/stress/every_statement/input.bas",
                  "--keys", keys, "--trace", "trace.txt", "--screen", "screen.png"},
                 dir, "3\nAda\nx\n1.5\n7\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n? 3\nname? Ada\n? x\nf? 1.5\n? 7\n"), std::string::npos) << r.out;
  const std::string trace = read_text(dir / "trace.txt");
  EXPECT_NE(trace.find("\n_menu(1000, 1000, \"one\", \"two\") = 1\n"), std::string::npos) << trace;
  EXPECT_EQ(trace.substr(trace.size() - std::string("_exit_basic(0)\n").size()), "_exit_basic(0)\n");
  EXPECT_FALSE(fs::exists(dir / "data"));  // REMOVE "data"
}

TEST_F(RunTest, AProgramEndedByASignal) {
  Result r = run_program("INLINE abort();\n");
  EXPECT_EQ(r.status, 128 + SIGABRT);
  EXPECT_NE(r.err.find("bas2c-run: the program was ended by signal 6 (Aborted)"), std::string::npos) << r.err;
}

// What a program printed before a signal ended it reaches its standard
// output, a file here, and whoever waits for it sees the signal. Built
// with the sanitizers, the sanitizer reports a fault itself and ends the
// program with a status of its own; the output is kept all the same.
TEST_F(RunTest, OutputIsKeptWhenASignalEndsTheProgram) {
  // raise(n) with the signal's number: the program's C text includes no
  // header that names it.
  auto raising = [](int signal) { return "INLINE raise(" + std::to_string(signal) + ");\n"; };
  struct Case {
    const char* what;
    std::string crash;
    int signal;
    bool sanitizer_reports;  // the sanitizers catch it first
  };
  const Case cases[] = {
      {"a null pointer", "INLINE *(volatile int *)0 = 1;\n", SIGSEGV, true},
      {"a division by zero", "DIM z AS INT\nDIM k AS INT\nk = 5 / z\nPRINT k\n", SIGFPE, true},
      {"a bus error", raising(SIGBUS), SIGBUS, true},
      {"an illegal instruction", "INLINE __builtin_trap();\n", SIGILL, false},
      {"abort", "INLINE abort();\n", SIGABRT, false},
      {"SIGTERM", raising(SIGTERM), SIGTERM, false},
      {"SIGINT", raising(SIGINT), SIGINT, false},
  };
  for (const Case& c : cases) {
    Result r = run_program("PRINT \"first\"\nPRINT \"second \", 2\n" + c.crash + "PRINT \"not reached\"\n");
    EXPECT_EQ(r.out, "first\nsecond 2\n") << c.what << "\n" << r.err;
#ifdef BAS2C_SANITIZED
    if (c.sanitizer_reports) {
      EXPECT_NE(r.status, 0) << c.what;
      continue;
    }
#endif
    EXPECT_EQ(r.status, 128 + c.signal) << c.what << "\n" << r.err;
  }
  // into a pipe
  write_text(dir / "prog.bas", "PRINT \"piped\"\nINLINE abort();\n");
  Result piped = run({"/bin/sh", "-c", std::string(BAS2C_RUN) + " prog.bas | cat"}, dir);
  EXPECT_EQ(piped.out, "piped\n") << piped.err;
}

TEST_F(RunTest, ATranslationErrorIsReportedAsBas2cReportsIt) {
  const std::string source = "PRINT \"a\"\nNEXT\n";
  bas2c::Outcome expected = bas2c::translate_source(source, "prog.bas");
  ASSERT_NE(expected.status, 0);
  Result r = run_program(source);
  EXPECT_EQ(r.status, expected.status);
  EXPECT_EQ(r.out, expected.out);
  EXPECT_EQ(r.err, expected.err);
}

TEST_F(RunTest, ACompilerErrorIsShownAndTheRunFails) {
  Result r = run_program("INLINE this is not C;\n");
  EXPECT_EQ(r.status, 125);
  EXPECT_NE(r.err.find("error"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("bas2c-run: the C compiler failed on the translation of prog.bas"), std::string::npos);
}

TEST_F(RunTest, CommandLineMistakes) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"prog.bas", "other.bas"},
      {"prog.bas", "--keys"},
      {"prog.bas", "--colour", "red"},
      {"prog.bas", "--keys", "a", "--keys-file", "k"},
      {"prog.bas", "--screen-size", "100"},
      {"prog.bas", "--screen-size", "0x5"},
      {"prog.bas", "--seed", "x"},
      {"prog.bas", "--files", "no-such-folder"},
      {"prog.bas", "--keys-file", "no-such-file"},
  };
  write_text(dir / "prog.bas", "PRINT 1\n");
  for (const auto& args : cases) {
    std::vector<std::string> argv = {BAS2C_RUN};
    argv.insert(argv.end(), args.begin(), args.end());
    Result r = run(argv, dir);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage: bas2c-run"), std::string::npos) << testing::PrintToString(args);
  }
  Result missing = run({BAS2C_RUN, "missing.bas"}, dir);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "missing.bas: No such file or directory\n");
}

TEST_F(RunTest, TheExampleRunsToItsEnd) {
  fs::create_directory(dir / "files");
  Result r = run({BAS2C_RUN, std::string(BAS2C_SOURCE_DIR) + "/examples/hello.bas", "--keys", " ", "--screen",
                  "screen.png", "--files", "files", "--trace", "trace.txt"},
                 dir, "Ada\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Your name? Ada\n"
            "Hello, Ada\n"
            "Score: 101 speed: 151.50\n"
            "Best: Ada (3)\n");
  EXPECT_EQ(read_text(dir / "files" / "scores.txt"), "Ada101\n");
  EXPECT_EQ(read_text(dir / "trace.txt").rfind("TRACE(\"Created by KRN Version 5b\")\n_cls()\n", 0), 0u);
  const std::string png = read_text(dir / "screen.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\xa0\0\0\0\x64", 8));  // 160 by 100
}

TEST_F(RunTest, AnInstalledBas2cRunFindsItsRuntime) {
  const fs::path prefix = dir / "prefix";
  Result install = run({BAS2C_CMAKE, "--install", BAS2C_BUILD_DIR, "--prefix", prefix.string()}, dir);
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  for (const char* file : {"bin/bas2c", "bin/bas2c-run", "lib/libbas2c_runtime.so", "include/krnuser.h"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  write_text(dir / "prog.bas", "PRINT \"installed\"\n");
  Result r = run({(prefix / "bin" / "bas2c-run").string(), "prog.bas"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "installed\n");
}

}  // namespace
}  // namespace rt_test
