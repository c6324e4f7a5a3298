// The driver: derived output names and the command-line forms, run through
// the real binary in a scratch folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "support/golden.h"

namespace fs = std::filesystem;

namespace bas2c {
namespace {

using testing::read_file;
using testing::strip_header;
using testing::write_file;

// The expected names show the cut falls at the first dot after any leading dots of the last
// component, and dots in folder names are kept. So "..prog.bas" gives "..prog.c", and "..." has no
// later dot, so ".c" is appended to give "....c".
TEST(DeriveOutputName, CutsTheLastComponentAtItsFirstDot) {
  // Components of 3000 characters check that both the folder and the name come out whole at that
  // length.
  const std::string long_name(3000, 'n');
  const struct {
    std::string input, output;
  } cases[] = {
      {"prog.bas", "prog.c"},
      {"my.dir/prog.bas", "my.dir/prog.c"},
      {"dir.x/prog.bas", "dir.x/prog.c"},
      {"./prog.bas", "./prog.c"},
      {"./src/prog.bas", "./src/prog.c"},
      {"/abs.d/p.q/prog.bas", "/abs.d/p.q/prog.c"},
      {"prog.old.bas", "prog.c"},
      {"prog", "prog.c"},
      {"...", "....c"},
      {"src/.hidden", "src/.hidden.c"},
      {"..prog.bas", "..prog.c"},
      {"a.b/..c.d", "a.b/..c.c"},
      {long_name + "/" + long_name + ".bas", long_name + "/" + long_name + ".c"},
  };
  for (const auto& c : cases) EXPECT_EQ(derive_output_name(c.input), c.output) << c.input;
}

// The name is 1005 characters long: 600, a slash, 400, then ".bas".
TEST(FileName, LongNamesAreKeptWhole) {
  const std::string name = std::string(600, 'd') + "/" + std::string(400, 'p') + ".bas";
  Outcome o = translate_source("CLS\n", name);
  ASSERT_EQ(o.status, 0);
  EXPECT_EQ(testing::check_header(o.c_text, name), "");
  o = translate_source("CLS\nNEXT\n", name);
  EXPECT_EQ(o.out, name + "(3): ERROR - Too many END/NEXT statements \n");
}

// The binary writes this on standard error before anything else, and after_banner relies on it
// being the first line.
const char* const kBanner = "KRN - Basic to C Compiler Version 5b\n";

// The status is the process exit code, or -1 when the process did not exit normally; out and err
// hold the captured standard output and standard error.
struct Result {
  int status;
  std::string out, err;
};

// A scratch folder per test; the binary runs inside it.
class CommandLine : public ::testing::Test {
 protected:
  CommandLine() {
    // The process id and the test name keep concurrent runs and separate tests from sharing a
    // folder.
    dir = fs::temp_directory_path() /
          ("bas2c_driver_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier run that stopped before the destructor could remove them.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~CommandLine() override { fs::remove_all(dir); }

  // Runs bas2c with the arguments (already quoted for the shell); standard
  // input comes from `input` when given, else from /dev/null.
  Result run(const std::string& args, const std::string* input = nullptr) {
    if (input) write_file(dir / "stdin.txt", *input);
    // Output and error captures go to the parent folder so that files() lists only what the binary
    // made. The arguments are pasted in unquoted, so callers pass words the shell splits as they
    // intend.
    std::string cmd = "cd '" + dir.string() + "' && '" BAS2C_BINARY "' " + args + " <" +
                      (input ? "stdin.txt" : "/dev/null") + " >../" + tag("out") + " 2>../" + tag("err");
    // std::system returns a wait status, not an exit code; a run killed by a signal maps to -1.
    int raw = std::system(cmd.c_str());
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(dir.parent_path() / tag("out")),
          read_file(dir.parent_path() / tag("err"))};
    // The capture files live outside the scratch folder, so the destructor would not remove them.
    fs::remove(dir.parent_path() / tag("out"));
    fs::remove(dir.parent_path() / tag("err"));
    // Dropping stdin.txt after the run keeps it out of later files() comparisons.
    if (input) fs::remove(dir / "stdin.txt");
    return r;
  }
  // For a folder named bas2c_driver_42_Foo, tag("out") gives "bas2c_driver_42_Foo.out".
  std::string tag(const char* what) { return dir.filename().string() + "." + what; }

  // Runs a shell command line in the scratch folder, with $BAS2C the
  // binary; returns its exit status.
  int shell(const std::string& line) {
    // BAS2C is a plain shell variable, so the command line has to name it as "$BAS2C".
    std::string cmd = "cd '" + dir.string() + "' && BAS2C='" BAS2C_BINARY "' && " + line;
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // The banner is three lines; returns what follows it.
  static std::string after_banner(const std::string& err) {
    // rfind with start 0 matches only at position 0, which makes this a prefix test.
    EXPECT_EQ(err.rfind(kBanner, 0), 0u) << err;
    size_t pos = 0;
    // Skips three line ends. For "A\nB\nC\nrest" pos ends just past the third one and "rest" is
    // returned; with fewer than three line ends, "<no banner>" makes the caller's comparison fail.
    for (int i = 0; i < 3 && pos != std::string::npos; i++) {
      pos = err.find('\n', pos);
      if (pos != std::string::npos) pos++;
    }
    return pos == std::string::npos ? "<no banner>" : err.substr(pos);
  }

  std::string file(const char* name) { return read_file(dir / name); }
  bool exists(const char* name) { return fs::exists(dir / name); }
  std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Sorted so the listing compares equal to a literal vector whatever order the directory
    // yields.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
};

// Declares, assigns and clears; the assignment gives the "x=1;" looked for below.
const std::string kSource = "DIM x AS INT\nx = 1\nCLS\n";

TEST_F(CommandLine, NoArgumentReadsStdinAndWritesStdout) {
  Result r = run("", &kSource);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(after_banner(r.err), "");
  // Standard input has no name, so the header is checked against an empty one.
  EXPECT_EQ(testing::check_header(r.out, ""), "");
  // Only the bodies are compared, since the header is checked apart from them.
  EXPECT_EQ(strip_header(r.out), strip_header(translate_source(kSource, "").c_text));
  EXPECT_NE(r.out.find("x=1;\n_cls();\n"), std::string::npos) << r.out;
  // Nothing is written into the folder, and stdin.txt was removed by run.
  EXPECT_TRUE(files().empty());

  // Messages carry an empty file name.
  std::string next = "CLS\nNEXT\n";
  r = run("", &next);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "(3): ERROR - Too many END/NEXT statements \n");
}

TEST_F(CommandLine, OneArgumentWritesTheDerivedName) {
  write_file(dir / "prog.bas", kSource);
  Result r = run("prog.bas");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "") << "nothing on stdout when an output file is used";
  EXPECT_EQ(after_banner(r.err), "");
  EXPECT_EQ(files(), (std::vector<std::string>{"prog.bas", "prog.c"}));
  std::string c = file("prog.c");
  EXPECT_EQ(testing::check_header(c, "prog.bas"), "");
  EXPECT_EQ(strip_header(c), strip_header(translate_source(kSource, "prog.bas").c_text));
}

TEST_F(CommandLine, TwoArgumentsAndMoreIgnored) {
  write_file(dir / "prog.bas", kSource);
  // The second word names the output, and no derived prog.c appears beside it.
  Result r = run("prog.bas out.c");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(files(), (std::vector<std::string>{"out.c", "prog.bas"}));

  fs::remove(dir / "out.c");
  // Words after the second are ignored without an error.
  r = run("prog.bas other.c extra.c more");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(files(), (std::vector<std::string>{"other.c", "prog.bas"}));
  EXPECT_EQ(strip_header(file("other.c")), strip_header(translate_source(kSource, "prog.bas").c_text));
}

TEST_F(CommandLine, MissingInputCreatesNoOutput) {
  Result r = run("nosuch.bas");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(after_banner(r.err), "nosuch.bas: No such file or directory\n");
  EXPECT_TRUE(files().empty());

  write_file(dir / "out.c", "keep");
  // A missing input leaves an existing output file as it was.
  r = run("nosuch.bas out.c");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(file("out.c"), "keep");
}

TEST_F(CommandLine, OutputThatCannotBeOpened) {
  write_file(dir / "prog.bas", kSource);
  // The folder nodir does not exist, so opening the output fails with the system's message.
  Result r = run("prog.bas nodir/out.c");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(after_banner(r.err), "nodir/out.c: No such file or directory\n");
}

TEST_F(CommandLine, OutputEqualToInputIsRefused) {
  write_file(dir / "prog.c", kSource);
  write_file(dir / "prog.bas", kSource);
  // "prog.c" derives itself as output, and "./prog.bas" names the input by another spelling; each
  // is refused with a one-line message and both files stay unchanged.
  for (const char* args : {"prog.c", "prog.bas prog.bas", "prog.bas ./prog.bas"}) {
    Result r = run(args);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_EQ(r.out, "") << args;
    std::string msg = after_banner(r.err);
    EXPECT_EQ(std::count(msg.begin(), msg.end(), '\n'), 1) << msg;
    EXPECT_NE(msg.find("prog."), std::string::npos) << msg;
  }
  EXPECT_EQ(file("prog.c"), kSource);
  EXPECT_EQ(file("prog.bas"), kSource);
  EXPECT_EQ(files(), (std::vector<std::string>{"prog.bas", "prog.c"}));
}

// Each case gives one message on standard output and a located diagnostic on standard error. The
// output file has already been opened and truncated, so the old text is gone.
TEST_F(CommandLine, ErrorsWhileBuildingLeaveAnEmptyFile) {
  const struct {
    std::string source, out, err;
  } cases[] = {
      {"CLS\nGOTO\n", "prog.bas(3): (level=0) ERROR - parse error, expecting `VAR'\n",
       "prog.bas:2:5: error: expected a name, not the end of the line\n 2 | GOTO\n   |     ^\n"},
      {"WHILE 1\nCLS\n", "ERROR: Missing Endif, Next, or Wend\n",
       "prog.bas:1:1: error: WHILE is not closed: WEND is missing\n 1 | WHILE 1\n   | ^~~~~\n"},
      {"PRINT y\n", "prog.bas(2) ERROR - Variable y undefined in line 2\n",
       "prog.bas:1:7: error: y is not declared\n 1 | PRINT y\n   |       ^\n"},
  };
  for (const auto& c : cases) {
    write_file(dir / "prog.bas", c.source);
    write_file(dir / "prog.c", "old text");
    Result r = run("prog.bas");
    EXPECT_EQ(r.status, 1) << c.source;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(after_banner(r.err), c.err);
    EXPECT_TRUE(exists("prog.c"));
    EXPECT_EQ(file("prog.c"), "");
  }
}

TEST_F(CommandLine, ScannerFailureExitsWithStatus2) {
  // A string token of 20000 characters is past the scanner's limit.
  write_file(dir / "prog.bas", "PRINT \"" + std::string(20000, 'x') + "\"\n");
  Result r = run("prog.bas");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  std::string msg = after_banner(r.err);
  EXPECT_EQ(std::count(msg.begin(), msg.end(), '\n'), 1) << msg;
  // The output is empty rather than missing, so it was opened before scanning failed.
  EXPECT_EQ(file("prog.c"), "");
}

TEST_F(CommandLine, DirectoryAsInputLeavesTheOutputAlone) {
  // A folder named like an input is rejected before any output is opened: proj.c keeps its text
  // and new.c is never created.
  fs::create_directory(dir / "proj.bas");
  write_file(dir / "proj.c", "old text");
  Result r = run("proj.bas");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(after_banner(r.err), "proj.bas: Is a directory\n");
  EXPECT_EQ(file("proj.c"), "old text");
  r = run("proj.bas new.c");
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(exists("new.c"));
}

TEST_F(CommandLine, StandardInputAndOutputOnOneFileAreRefused) {
  write_file(dir / "p.bas", kSource);
  // "1<>" opens standard output for reading and writing on the input file, and ">>" appends to it.
  // Both are refused with status 1 and leave p.bas untouched.
  for (const char* redirect : {"<p.bas 1<>p.bas", "<p.bas >>p.bas"}) {
    EXPECT_EQ(shell(std::string("\"$BAS2C\" ") + redirect + " 2>err.txt"), 1) << redirect;
    EXPECT_EQ(after_banner(file("err.txt")),
              "bas2c: standard input and standard output are the same file; it is left as it is\n");
    EXPECT_EQ(file("p.bas"), kSource) << redirect;
  }
  // Two different files, and a pipe, are fine.
  EXPECT_EQ(shell("\"$BAS2C\" <p.bas >p.c 2>/dev/null"), 0);
  EXPECT_EQ(shell("cat p.bas | \"$BAS2C\" >>p.c 2>/dev/null"), 0);
}

TEST_F(CommandLine, ClosedStandardStreamsNeverReachTheOutputFile) {
  // A syntax error (message on standard output) and a scanner failure
  // (message on standard error), with all three standard streams closed.
  const std::string sources[] = {"CLS\nGOTO\n", "PRINT \"" + std::string(20000, 'x') + "\"\n"};
  for (const std::string& source : sources) {
    write_file(dir / "prog.bas", source);
    // With descriptors 0 to 2 closed, open returns the lowest free number, so the output file
    // could take one of them; prog.c must still hold nothing but the translation.
    EXPECT_NE(shell("\"$BAS2C\" prog.bas <&- >&- 2>&-"), 0);
    EXPECT_EQ(file("prog.c"), "");
  }
  write_file(dir / "prog.bas", kSource);
  EXPECT_EQ(shell("\"$BAS2C\" prog.bas <&- >&- 2>&-"), 0);
  EXPECT_EQ(strip_header(file("prog.c")), strip_header(translate_source(kSource, "prog.bas").c_text));
}

TEST(FileName, StarSlashInTheNameDoesNotEndTheHeaderComment) {
  Outcome o = translate_source("CLS\n", "build*/x*/prog.bas");
  ASSERT_EQ(o.status, 0);
  EXPECT_NE(o.c_text.find("\n/* Program build*\\/x*\\/prog.bas converted "), std::string::npos) << o.c_text;
  // The header comment's own end is the first "*/" of the text.
  size_t end = o.c_text.find("*/");
  EXPECT_EQ(o.c_text.substr(end - 51, 54), std::string(52, '*') + "/\n");
}

TEST_F(CommandLine, ErrorWhileWritingLeavesThePartialFile) {
  write_file(dir / "prog.bas", "CLS\nfoo\n");
  Result r = run("prog.bas");
  EXPECT_EQ(r.status, 1);
  // This error comes after writing began, so the file keeps its header and ends with the
  // declaration made for foo.
  EXPECT_EQ(r.out, "ERROR - function foo was called but never defined\n\n");
  std::string c = file("prog.c");
  EXPECT_EQ(testing::check_header(c, "prog.bas"), "");
  const std::string tail = "{}\nextern int foo(void);\n";
  ASSERT_GE(c.size(), tail.size());
  EXPECT_EQ(c.substr(c.size() - tail.size()), tail);
}

// --help and --version answer on standard output with status 0; any other
// word that begins with "--" is refused before anything is read or written.
TEST_F(CommandLine, OptionsHelpVersionAndUnknown) {
  Result r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: bas2c ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--line-directives"), std::string::npos);

  r = run("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "bas2c 1.0 (translator version 5b)\n");
  // The banner still goes to standard error even when the answer goes to standard output.
  EXPECT_NE(r.err.find("Version 5b"), std::string::npos) << "the banner names the same version";

  write_file(dir / "prog.bas", kSource);
  r = run("--verbose prog.bas");
  // An unknown option exits with 2, not 1, and no prog.c is created.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(after_banner(r.err).rfind("bas2c: unknown option --verbose\nusage: bas2c ", 0), 0u) << r.err;
  EXPECT_EQ(files(), (std::vector<std::string>{"prog.bas"}));
}

// After "--" every word is a file name, so a file named --help translates.
TEST_F(CommandLine, DoubleDashEndsTheOptions) {
  write_file(dir / "--help", kSource);
  // Without "--", the word "--help" would be taken as the option.
  Result r = run("-- --help out.c");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(strip_header(file("out.c")), strip_header(translate_source(kSource, "--help").c_text));
}

// The option writes #line before statements; without it the C is as always.
TEST_F(CommandLine, LineDirectivesOnlyWithTheOption) {
  write_file(dir / "prog.bas", kSource);
  Result r = run("--line-directives prog.bas with.c");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(file("with.c").find("#line 2 \"prog.bas\"\nx=1;\n"), std::string::npos) << file("with.c");
  r = run("prog.bas without.c");
  EXPECT_EQ(file("without.c").find("#line"), std::string::npos);
}

}  // namespace
}  // namespace bas2c
