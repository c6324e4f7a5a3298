// bas2c-run: translation errors as bas2c reports them, compiler errors,
// exit statuses, standard input, the options and the mistakes in them,
// time limits, signals, the private folder, the bundled example, and the
// runtime found beside an installed bas2c-run.
//
// Every run has its own TMPDIR (the fixture's tmp/) and cache, so that the
// tests see bas2c-run's folders and nothing else, and ends within a time
// limit (runner.h).
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "driver/driver.h"
#include "runner.h"

namespace fs = std::filesystem;

namespace rt_test {
namespace {

// The child of `parent` that runs the built program, or 0 while there is none.
pid_t program_child(pid_t parent) {
  const std::string p = std::to_string(parent);
  std::istringstream children(read_text("/proc/" + p + "/task/" + p + "/children"));
  pid_t child;
  while (children >> child)
    if (read_text("/proc/" + std::to_string(child) + "/comm") == "program\n") return child;
  return 0;
}

// The process is gone, or ended and waiting for its parent to collect it.
bool has_ended(pid_t pid) {
  const std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
  const size_t paren = stat.rfind(')');
  return stat.empty() || paren == std::string::npos || stat.compare(paren + 2, 1, "Z") == 0;
}

const char* const kEndlessLoop = "PRINT \"before\"\nWHILE 1\nWEND\n";
// Says it printed, through a file it writes, then loops.
const char* const kLoopWhenReady =
    "PRINT \"before\"\nOPEN \"ready\" FOR WRITE AS 1\nCLOSE 1\nWHILE 1\nWEND\n";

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
      {"a time limit not reached", "PRINT \"in time\"\n", {"--timeout", "100"}, "", 0, "in time\n"},
      {"no time limit", "PRINT \"no limit\"\n", {"--timeout=0"}, "", 0, "no limit\n"},
      // The compiler's built-in labs would give 5.
      {"no built-in function takes a program's name",
       "FUNCTION labs(x AS LONG) AS LONG\nlabs = x + 1\nEND FUNCTION\nPRINT labs(-5)\n", {}, "", 0, "-4\n"},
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
  write_text(dir / "prog.bas", "PRINT RND(1)\n");
  Result before = run({BAS2C_RUN, "--seed", "5", "prog.bas"}, dir, "", environment());
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(before.out, "0\n");
}

// The program with one of every statement, every key answered with Enter.
TEST_F(RunTest, EveryStatementRunsToItsEnd) {
  std::string keys;
  for (int i = 0; i < 40; i++) keys += "\\n";
  Result r = run({BAS2C_RUN, std::string(BAS2C_SOURCE_DIR) + "/tests/driver/cases/stress/every_statement/input.bas",
                  "--keys", keys, "--trace", "trace.txt", "--screen", "screen.png"},
                 dir, "3\nAda\nx\n1.5\n7\n", environment());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n? 3\nname? Ada\n? x\nf? 1.5\n? 7\n"), std::string::npos) << r.out;
  const std::string trace = read_text(dir / "trace.txt");
  EXPECT_NE(trace.find("\n_menu(1000, 1000, \"one\", \"two\") = 1\n"), std::string::npos) << trace;
  EXPECT_EQ(trace.substr(trace.size() - std::string("_exit_basic(0)\n").size()), "_exit_basic(0)\n");
  EXPECT_FALSE(fs::exists(dir / "data"));  // REMOVE "data"
}

// A fault says what it is in words, with status 128 + the signal. Under
// the sanitizers, UndefinedBehaviorSanitizer finds a division by zero
// before the processor does, and says so itself (status 1).
TEST_F(RunTest, ASignalThatEndsTheProgramIsToldInWords) {
  struct Case {
    const char* what;
    const char* source;
    int sig;
    const char* words;
    bool found_by_sanitizer;
  };
  const Case cases[] = {
      {"INT division by zero", "DIM a AS INT\nDIM b AS INT\nb = 5 / a\nPRINT b\n", SIGFPE, "division by zero", true},
      {"MOD by zero", "DIM a AS INT\nPRINT 5 MOD a\n", SIGFPE, "division by zero", true},
      // Not the null pointer, which UndefinedBehaviorSanitizer checks.
      {"invalid memory access", "INLINE *(volatile int *)16 = 1;\n", SIGSEGV, "invalid memory access", false},
      {"abort", "INLINE abort();\n", SIGABRT, "aborted", false},
      {"another signal", "OUTLINE int raise(int);\nINLINE raise(15);\n", SIGTERM, "ended by SIGTERM", false},
  };
  for (const Case& c : cases) {
    Result r = run_program(c.source, {}, "", {"ASAN_OPTIONS=handle_segv=0"});
#ifdef BAS2C_SANITIZED
    if (c.found_by_sanitizer) {
      EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
      EXPECT_NE(r.err.find(std::string("runtime error: ") + c.words), std::string::npos) << c.what << "\n" << r.err;
      continue;
    }
#endif
    EXPECT_EQ(r.status, 128 + c.sig) << c.what << "\n" << r.err;
    // A fault, not a signal sent, has the way to its BASIC line suggested.
    const std::string suggestion =
        c.sig == SIGTERM ? "" : "bas2c-run: bas2c-run --check prog.bas names the BASIC line of the fault\n";
    EXPECT_EQ(r.err, std::string("bas2c-run: the program stopped: ") + c.words + "\n" + suggestion) << c.what;
  }
  EXPECT_TRUE(folders_left().empty());
}

TEST_F(RunTest, AProgramPastItsTimeLimitIsStopped) {
  struct Case {
    const char* what;
    const char* source;
    std::vector<std::string> options, env;
    const char* limit;
  };
  const Case cases[] = {
      {"--timeout", kEndlessLoop, {"--timeout", "0.5"}, {}, "--timeout 0.5"},
      {"BAS2C_TIMEOUT", kEndlessLoop, {}, {"BAS2C_TIMEOUT=1"}, "BAS2C_TIMEOUT=1"},
      {"the option wins", kEndlessLoop, {"--timeout=0.2"}, {"BAS2C_TIMEOUT=1000"}, "--timeout 0.2"},
      {"a program that ignores SIGTERM",
       "OUTLINE void (*signal(int, void (*)(int)))(int);\nINLINE signal(15, (void (*)(int))1);\nWHILE 1\nWEND\n",
       {"--timeout", "0.5"}, {}, "--timeout 0.5"},
  };
  for (const Case& c : cases) {
    const auto began = std::chrono::steady_clock::now();
    Result r = run_program(c.source, c.options, "", c.env);
    EXPECT_EQ(r.status, 124) << c.what << "\n" << r.err;
    EXPECT_EQ(r.err, std::string("bas2c-run: the program ran past its time limit (") + c.limit + ") and was stopped\n")
        << c.what;
    // Its build and run, then a second's grace after SIGTERM at most.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(60)) << c.what;
  }
  EXPECT_TRUE(folders_left().empty());
}

TEST_F(RunTest, TheTemporaryFolderIsRemovedWhateverTheEnd) {
  struct Case {
    const char* what;
    const char* source;
    std::vector<std::string> options;
    int status;
  };
  const Case cases[] = {
      {"a normal run", "PRINT 1\n", {}, 0},
      {"a C compiler error", "INLINE this is not C;\n", {}, 125},
      {"a time limit", kEndlessLoop, {"--timeout", "0.3"}, 124},
      {"a signal", "INLINE abort();\n", {}, 128 + SIGABRT},
      {"a key that cannot come", "DIM k AS INT\nk = GETKEY\n", {"--keys", ""}, 3},
  };
  for (const Case& c : cases) {
    Result r = run_program(c.source, c.options);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
    EXPECT_TRUE(folders_left().empty()) << c.what << ": " << testing::PrintToString(folders_left());
  }
}

// SIGTERM sent to bas2c-run reaches the program; what it printed before
// reaches standard output, though that is a file.
TEST_F(RunTest, SigtermIsPassedOnToTheProgram) {
  fs::create_directory(dir / "data");
  const pid_t runner = start_program(kLoopWhenReady, {"--files", "data"});
  ASSERT_TRUE(wait_until([&] { return fs::exists(dir / "data" / "ready"); })) << read_text(dir / ".err");
  kill(runner, SIGTERM);
  Result r = finish(runner, dir);
  EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
  EXPECT_EQ(r.out, "before\n");
  EXPECT_EQ(r.err, "bas2c-run: the program stopped: ended by SIGTERM\n");
  EXPECT_TRUE(folders_left().empty());
}

// Killed with SIGKILL, bas2c-run takes its program with it; the folder it
// leaves is removed by the next run, and nothing that is not provably a
// dead run's folder is.
TEST_F(RunTest, NoProgramOutlivesAKilledRunner) {
  const pid_t runner = start_program(kEndlessLoop);
  pid_t program = 0;
  ASSERT_TRUE(wait_until([&] { return (program = program_child(runner)) != 0; })) << read_text(dir / ".err");
  kill(runner, SIGKILL);
  waitpid(runner, nullptr, 0);
  EXPECT_TRUE(wait_until([&] { return has_ended(program); }, 10)) << "the program " << program << " still runs";
  if (!has_ended(program)) kill(program, SIGKILL);
  const std::vector<std::string> left = folders_left();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(fs::exists(tmp / left[0] / "owner"));

  // Folders that are not a dead run's: without an owner file, with a
  // live owner (this test holds its lock), of another name.
  fs::create_directories(tmp / "bas2c-run.noownr");
  fs::create_directories(tmp / "bas2c-run.livexx");
  write_text(tmp / "bas2c-run.livexx" / "owner", "1\n");
  const int live = open((tmp / "bas2c-run.livexx" / "owner").c_str(), O_RDONLY);
  ASSERT_EQ(flock(live, LOCK_EX), 0);
  fs::create_directories(tmp / "other");
  write_text(tmp / "other" / "owner", "1\n");

  Result next = run_program("PRINT 1\n");
  close(live);
  EXPECT_EQ(next.status, 0) << next.err;
  std::vector<std::string> kept = folders_left();
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"bas2c-run.livexx", "bas2c-run.noownr", "other"}));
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

// The program file is read as bas2c reads it: a folder is refused, and
// random bytes end with a message (status 1 or 2), as endless NUL bytes do.
TEST_F(RunTest, TheProgramFileIsReadAsBas2cReadsIt) {
  fs::create_directory(dir / "folder.bas");
  Result folder = run({BAS2C_RUN, "folder.bas"}, dir, "", environment());
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "folder.bas: Is a directory\n");
  expect_a_message_for("/dev/urandom");
}

TEST_F(RunTest, EndlessNulBytesEndTheTranslation) { expect_a_message_for("/dev/zero"); }

TEST_F(RunTest, ACompilerErrorIsShownAndTheRunFails) {
  Result r = run_program("INLINE this is not C;\n");
  EXPECT_EQ(r.status, 125);
  EXPECT_NE(r.err.find("error"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("bas2c-run: the C compiler failed on the translation of prog.bas"), std::string::npos);
}

// A C compiler (here a stand-in found first on PATH) that fails without a
// word, or is killed, is explained.
TEST_F(RunTest, AFailingCompilerIsExplained) {
  struct Case {
    const char* script;  // the stand-in's shell text; nullptr: there is none
    const char* message;
  };
  const Case cases[] = {
      {"exit 1", "the C compiler (cc) failed on the translation of prog.bas with status 1 and no message"},
      {"kill -KILL $$", "the C compiler (cc) stopped while it built prog.bas: ended by SIGKILL"},
      {"exit 0", "the C compiler (cc) made no program from the translation of prog.bas"},
      {nullptr, "cannot start the C compiler (cc): No such file or directory"},
  };
  const fs::path bin = dir / "bin";
  for (const Case& c : cases) {
    fs::remove_all(bin);
    fs::create_directory(bin);
    if (c.script) {
      write_text(bin / "cc", std::string("#!/bin/sh\n") + c.script + "\n");
      fs::permissions(bin / "cc", fs::perms::owner_all);
    }
    Result r = run_program("PRINT 1\n", {}, "", {"PATH=" + bin.string()});
    EXPECT_EQ(r.status, 125) << c.message;
    EXPECT_EQ(r.err, std::string("bas2c-run: ") + c.message + "\n");
  }
  EXPECT_TRUE(folders_left().empty());
}

// Each mistake on the command line gives its own message, status 2 and
// the usage, wherever the option stands.
TEST_F(RunTest, CommandLineMistakes) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
    std::vector<std::string> env = {};
  };
  const Case cases[] = {
      {{}, "no program given"},
      {{"prog.bas", "other.bas"}, "one program only, not also other.bas"},
      {{"prog.bas", "--keys"}, "--keys needs a value"},
      {{"prog.bas", "--seed", "--files", "."}, "--seed needs a value"},
      {{"prog.bas", "--colour", "red"}, "unknown option --colour"},
      {{"--colour", "prog.bas"}, "unknown option --colour"},
      {{"--x=1", "prog.bas"}, "unknown option --x"},
      {{"prog.bas", "--x=1"}, "unknown option --x"},
      {{"prog.bas", "--seed", "1", "--x"}, "unknown option --x"},
      {{"--seed", "--x", "prog.bas"}, "unknown option --x"},
      {{"--keys", "a", "--help", "--x"}, "unknown option --x"},
      {{"-x", "prog.bas"}, "unknown option -x"},
      {{"prog.bas", "--real-time=1"}, "--real-time takes no value"},
      {{"prog.bas", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {{"prog.bas", "--keys", "a", "--keys-file", "k"}, "--keys and --keys-file exclude each other"},
      {{"prog.bas", "--screen-size", "100"}, "--screen-size needs WIDTHxHEIGHT, each 1 to 4096, not 100"},
      {{"prog.bas", "--screen-size", "0x5"}, "--screen-size needs WIDTHxHEIGHT, each 1 to 4096, not 0x5"},
      {{"prog.bas", "--seed", "x"}, "--seed needs a whole number, not x"},
      {{"prog.bas", "--timeout", "soon"}, "--timeout needs a number of seconds, not soon"},
      {{"prog.bas", "--timeout=-1"}, "--timeout needs a number of seconds, not -1"},
      {{"prog.bas"}, "BAS2C_TIMEOUT needs a number of seconds, not 1e3", {"BAS2C_TIMEOUT=1e3"}},
      {{"prog.bas", "--files", "no-such-folder"}, "--files: no-such-folder is not a folder"},
      {{"prog.bas", "--keys-file", "no-such-file"}, "--keys-file: cannot read no-such-file: No such file or directory"},
      {{"prog.bas", "--check", "--debug"}, "--debug and --check exclude each other"},
      {{"--watch", "--debug", "prog.bas"}, "--debug and --watch exclude each other"},
      {{"--debug", "--timeout", "1", "prog.bas"}, "--debug and --timeout exclude each other"},
      {{"prog.bas", "--keep-c", "no-such-folder"}, "--keep-c: no-such-folder is not a folder"},
      {{"prog.bas", "--cc="}, "--cc needs a command"},
      {{"prog.bas", "--debug", "-batch"}, "unknown option -batch"},
      {{"prog.bas", "--scale", "0"}, "--scale needs a whole number from 1 to 64, not 0"},
      {{"prog.bas", "--scale", "65"}, "--scale needs a whole number from 1 to 64, not 65"},
      {{"prog.bas", "--window=1"}, "--window takes no value"},
      {{"prog.bas", "--verify"}, "--verify needs --replay"},
      {{"prog.bas", "--replay", "prog.bas", "--seed", "1"},
       "--replay takes the keys, the seed and the files from the recording: no --keys, --keys-file, --seed or --files"},
      {{"prog.bas", "--replay", "no-such-file"}, "--replay: cannot read no-such-file: No such file or directory"},
  };
  write_text(dir / "prog.bas", "PRINT 1\n");
  for (const Case& c : cases) {
    std::vector<std::string> argv = {BAS2C_RUN};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Result r = run(argv, dir, "", environment(c.env));
    EXPECT_EQ(r.status, 2) << testing::PrintToString(c.args);
    EXPECT_EQ(r.err, std::string("bas2c-run: ") + c.message +
                         "\nusage: bas2c-run [OPTION...] PROGRAM.bas (bas2c-run --help lists the options)\n")
        << testing::PrintToString(c.args);
    EXPECT_EQ(r.out, "");
  }
  Result missing = run({BAS2C_RUN, "missing.bas"}, dir, "", environment());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "missing.bas: No such file or directory\n");
  Result dash = run({BAS2C_RUN, "--", "-prog.bas"}, dir, "", environment());
  EXPECT_EQ(dash.status, 1);
  EXPECT_EQ(dash.err, "-prog.bas: No such file or directory\n");
}

// --help gives each option one line, and the manual page describes each.
TEST_F(RunTest, HelpExplainsEveryOptionAndVersionTellsTheVersion) {
  const std::vector<std::string> options = {
      "--keys",   "--keys-file", "--files",  "--trace", "--screen", "--screen-size", "--real-time",
      "--seed",   "--timeout",   "--check",  "--debug", "--keep-c", "--cc",          "--watch",
      "--window", "--scale",     "--frames", "--record-video", "--record", "--replay", "--verify",
      "--help",   "--version"};
  for (const char* help : {"--help", "-h"}) {
    Result r = run({BAS2C_RUN, "prog.bas", help}, dir, "", environment());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(first_line(r.out), "usage: bas2c-run [OPTION...] PROGRAM.bas\n");
    for (const std::string& option : options) {
      size_t lines = 0;
      for (size_t at = r.out.find("\n  " + option); at != std::string::npos; at = r.out.find("\n  " + option, at + 1))
        if (std::string(" ,").find(r.out[at + 3 + option.size()]) != std::string::npos) lines++;
      EXPECT_EQ(lines, 1u) << option << "\n" << r.out;
    }
  }
  const std::string page = read_text(std::string(BAS2C_SOURCE_DIR) + "/man/bas2c-run.1");
  for (std::string option : options) {
    for (size_t at = option.find('-'); at != std::string::npos; at = option.find('-', at + 2)) option.insert(at, "\\");
    EXPECT_TRUE(page.find(".BI " + option) != std::string::npos || page.find(".B " + option) != std::string::npos ||
                page.find(".BR " + option) != std::string::npos)
        << option;
  }
  Result version = run({BAS2C_RUN, "--version"}, dir, "", environment());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("bas2c-run ") + BAS2C_VERSION + " (translator version " +
                             bas2c::version_text + ")\n");
}

// The trace and the screen never replace the program's file, by its name,
// a link or another name of the same file; a file that cannot be written
// is refused before anything runs, and nothing is made that was not asked for.
TEST_F(RunTest, ItsOwnFilesNeverOverwriteTheProgram) {
  struct Case {
    std::vector<std::string> options, env;
    const char* message;
  };
  const Case cases[] = {
      {{"--trace", "prog.bas"}, {}, "the trace file prog.bas is the program file prog.bas; it is left as it is"},
      {{"--screen", "link.bas"}, {}, "the screen file link.bas is the program file prog.bas; it is left as it is"},
      {{"--trace", "./same.bas"}, {}, "the trace file ./same.bas is the program file prog.bas; it is left as it is"},
      {{}, {"BAS2C_SCREEN=prog.bas"}, "the screen file prog.bas is the program file prog.bas; it is left as it is"},
      {{"--trace", "no-such-folder/t.txt"}, {},
       "cannot write the trace file no-such-folder/t.txt: No such file or directory"},
      {{"--screen", "data"}, {}, "cannot write the screen file data: Is a directory"},
      {{}, {"BAS2C_TRACE=data/"}, "cannot write the trace file data/: Is a directory"},
      {{"--record", "link.bas"}, {}, "the recording file link.bas is the program file prog.bas; it is left as it is"},
      {{"--frames", "prog.bas"}, {}, "the frames folder prog.bas is the program file prog.bas; it is left as it is"},
      {{}, {"BAS2C_VIDEO=same.bas"}, "the animation file same.bas is the program file prog.bas; it is left as it is"},
      {{"--record-video", "data"}, {}, "cannot write the animation file data: Is a directory"},
      {{"--frames", "no-such-folder/frames"}, {},
       "cannot write the frames folder no-such-folder/frames: No such file or directory"},
      {{"--frames", "same.bas/x"}, {}, "cannot write the frames folder same.bas/x: Not a directory"},
  };
  const std::string source = "PRINT \"ran\"\n";
  write_text(dir / "prog.bas", source);
  fs::create_symlink("prog.bas", dir / "link.bas");
  fs::create_hard_link(dir / "prog.bas", dir / "same.bas");
  fs::create_directory(dir / "data");
  for (const Case& c : cases) {
    Result r = run(argv(c.options), dir, "", environment(c.env));
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, std::string("bas2c-run: ") + c.message + "\n");
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_EQ(read_text(dir / "prog.bas"), source);
  }
  EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
  EXPECT_TRUE(fs::is_empty(dir / "data"));
  EXPECT_TRUE(folders_left().empty());
}

TEST_F(RunTest, TheExampleRunsToItsEnd) {
  fs::create_directory(dir / "files");
  Result r = run({BAS2C_RUN, std::string(BAS2C_SOURCE_DIR) + "/examples/hello.bas", "--keys", " ", "--screen",
                  "screen.png", "--files", "files", "--trace", "trace.txt"},
                 dir, "Ada\n", environment());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Your name? Ada\n"
            "Hello, Ada\n"
            "Score: 101 speed: 151.50\n");  // PRINTXY "Best: ..." goes to the screen file alone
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
  Result r = run({(prefix / "bin" / "bas2c-run").string(), "prog.bas"}, dir, "", environment());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "installed\n");
}

}  // namespace
}  // namespace rt_test
