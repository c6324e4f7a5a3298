// bas2c-run's faults in BASIC words: a program with a fault planted in the
// main program, a SUB, a FUNCTION called from an expression, or the depth
// of a recursion, run with --check, names the fault at its BASIC line and
// the procedures that led there; C compiler errors name the BASIC line;
// gdb shows BASIC lines, values and procedures (--debug); the C text is
// kept on request (--keep-c); an unchanged program is not built again
// (the cache); and --watch runs the program again when its file is saved.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "runner.h"

namespace fs = std::filesystem;

namespace rt_test {
namespace {

// The program every planted fault goes into, FAULT standing for it in
// each place; MAIN is the main program's last statement but one.
const char* const kFaultProgram =
    "DIM v[11] AS INT\n"              // 1
    "DIM small[4] AS CHAR\n"          // 2
    "DIM z AS INT\n"                  // 3
    "DIM n AS INT\n"                  // 4
    "DIM r AS INT\n"                  // 5
    "n = 11\n"                        // 6
    "DIM w[n] AS INT\n"               // 7
    "SUB s(k AS INT)\n"               // 8
    "  FAULT\n"                       // 9
    "END SUB\n"                       // 10
    "FUNCTION f(k AS INT) AS INT\n"   // 11
    "  FAULT\n"                       // 12
    "  f = k\n"                       // 13
    "END FUNCTION\n"                  // 14
    "FUNCTION rec(k AS INT) AS INT\n" // 15
    "  IF k > 0 THEN\n"               // 16
    "    rec = rec(k - 1) + 1\n"      // 17
    "  ELSE\n"                        // 18
    "    FAULT\n"                     // 19
    "  END IF\n"                      // 20
    "END FUNCTION\n"                  // 21
    "MAIN\n"                          // 22
    "PRINT \"not reached\"\n";        // 23

// Where the fault is, the main program's statement that leads there, and
// the backtrace that follows the message.
struct Place {
  const char* what;
  const char* main;       // the statement of line 22
  int line;               // the line of the fault
  int indent;             // the fault's indentation there
  const char* backtrace;  // the lines after the message
};
const Place kPlaces[] = {
    {"in main", "FAULT", 22, 0, "  in main at prog.bas:22\n"},
    {"in a SUB", "CALL s(1)", 9, 2, "  in SUB s at prog.bas:9\n  called from main at prog.bas:22\n"},
    {"in a FUNCTION called from an expression", "r = 1 + f(2)", 12, 2,
     "  in FUNCTION f at prog.bas:12\n  called from main at prog.bas:22\n"},
    {"in a recursion", "r = 1 + rec(3)", 19, 4,
     "  in FUNCTION rec at prog.bas:19\n  called from FUNCTION rec at prog.bas:17 (3 times)\n"
     "  called from main at prog.bas:22\n"},
};

// A fault: the statement planted, what the message says, and whether it
// names a column (that of the array or string, first on the statement).
struct Planted {
  const char* kind;
  const char* statement;
  const char* words;
  bool names_column;
};
const Planted kFaults[] = {
    {"index out of range", "v[n] = 1", "index 11 is outside v (0 to 10)", true},
    {"index out of a dynamic array", "w[n] = 1", "index 11 is outside w (0 to 10)", true},
    {"INT division by zero", "r = n / z", "division by zero", false},
    {"string too long for its target", "small = \"hello world\"",
     "a string of 11 characters does not fit in small (size 4)", true},
    {"file number not open", "PRINT #3, n", "file number 3 is not open", false},
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

using CheckTest = RunTest;

TEST_F(CheckTest, EachPlantedFaultIsToldAtItsBasicLine) {
  for (const Planted& fault : kFaults) {
    for (const Place& place : kPlaces) {
      const std::string source =
          replaced(replaced(kFaultProgram, "MAIN", place.main), "FAULT", fault.statement);
      Result r = run_program(source, {"--check"});
      const std::string what = std::string(fault.kind) + " " + place.what;
      std::string where = "prog.bas:" + std::to_string(place.line);
      if (fault.names_column) where += ":" + std::to_string(place.indent + 1);
      EXPECT_EQ(r.status, 134) << what << "\n" << r.err;
      EXPECT_EQ(r.out, "") << what;
      EXPECT_EQ(r.err, where + ": runtime error: " + fault.words + "\n" + place.backtrace) << what;
    }
  }
  EXPECT_TRUE(folders_left().empty());
}

// A recursion without end: the message names the recursive call's line,
// and the backtrace the procedure calling itself there.
TEST_F(CheckTest, ARecursionWithoutEndIsAStackOverflow) {
  struct Case {
    const char* what;
    const char* main;
    const char* procedure;
  };
  const Case cases[] = {
      {"a FUNCTION called from an expression", "r = 1 + deep(1)\n", "FUNCTION deep"},
      {"a SUB", "CALL down(1)\n", "SUB down"},
  };
  for (const Case& c : cases) {
    const std::string source = std::string("DIM r AS INT\n") +          // 1
                               "FUNCTION deep(k AS INT) AS INT\n" +     // 2
                               "  deep = deep(k + 1) + 1\n" +           // 3
                               "END FUNCTION\n" +                       // 4
                               "SUB down(k AS INT)\n" +                 // 5
                               "  CALL down(k + 1)\n" +                 // 6
                               "END SUB\n" + c.main;                    // 7, 8
    Result r = run_program(source, {"--check"});
    const std::string line = std::string(c.procedure) == "SUB down" ? "6" : "3";
    EXPECT_EQ(r.status, 134) << c.what << "\n" << r.err;
    EXPECT_EQ(first_line(r.err),
              "prog.bas:" + line + ": runtime error: stack overflow: the procedures call each other too deeply\n")
        << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(std::string("\n  in ") + c.procedure + " at prog.bas:" + line + "\n  called from " +
                         c.procedure + " at prog.bas:" + line + " ("),
              std::string::npos)
        << c.what << "\n" << r.err;
  }
}

// A valid program runs under --check as it runs without it.
TEST_F(CheckTest, AValidProgramRunsTheSameChecked) {
  const std::string source =
      "DIM s[8] AS CHAR\nDIM v[3] AS INT\nDIM n AS INT\nn = 3\nDIM w[n] AS LONG\n"
      "s = \"1234567\"\nv[2] = 5\nw[2] = 7\nOPEN \"f\" FOR WRITE AS 1\nPRINT #1, s\nCLOSE 1\n"
      "PRINT s, v[2], w[2], 7 / 2\n";
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--check"}}) {
    Result r = run_program(source, options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1234567573\n");
    EXPECT_EQ(r.err, "");
  }
}

// A C compiler error of an INLINE line names that line of the BASIC file
// and shows it, and never the private folder or a C file, with every
// compiler: a line that is not C, and a number given where an address is
// taken (which tcc only warns of: the build is then made with cc).
TEST_F(CheckTest, ACompilerErrorNamesTheBasicLine) {
  const char* const inline_lines[] = {"INLINE this is not C;\n", "INLINE strcpy(k, \"x\");\n"};
  for (const char* line : inline_lines) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--cc", "cc"}, {"--check"}, {"--keep-c", "."}}) {
      Result r = run_program(std::string("PRINT 1\nDIM k AS INT\n") + line + "k = 2\n", options);
      const std::string what = line + testing::PrintToString(options);
      EXPECT_EQ(r.status, 125) << what;
      EXPECT_EQ(r.out, "") << what;
      EXPECT_TRUE(std::regex_search(r.err, std::regex("(^|\n)prog.bas:3: error: "))) << what << "\n" << r.err;
      EXPECT_NE(r.err.find(std::string("\n    3 | ") + line), std::string::npos) << what << "\n" << r.err;
      EXPECT_EQ(r.err.find(tmp.string()), std::string::npos) << what << "\n" << r.err;
      EXPECT_EQ(r.err.find("bas2c-run."), std::string::npos) << what << "\n" << r.err;
      EXPECT_FALSE(std::regex_search(r.err, std::regex("\\.c\\b"))) << what << "\n" << r.err;
      EXPECT_NE(r.err.find("bas2c-run: the C compiler failed on the translation of prog.bas\n"), std::string::npos)
          << what << "\n" << r.err;
    }
  }
  EXPECT_TRUE(folders_left().empty());
}

// --keep-c keeps the C text, with its line directives, and the program,
// which runs by itself.
TEST_F(CheckTest, KeepCKeepsTheCTextAndTheProgram) {
  fs::create_directory(dir / "kept");
  Result r = run_program("PRINT \"kept\"\n", {"--keep-c", "kept"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "kept\n");
  EXPECT_NE(read_text(dir / "kept" / "prog.c").find("#line 1 \"prog.bas\"\n"), std::string::npos);
  Result again = run({(dir / "kept" / "prog").string()}, dir);
  EXPECT_EQ(again.out, "kept\n");
  EXPECT_TRUE(folders_left().empty());
}

// An unchanged program is not built again: the compiler (a stand-in that
// counts its runs, then runs cc) runs once for two runs, and again for a
// changed program. The cache is a private folder.
TEST_F(CheckTest, AnUnchangedProgramIsNotBuiltAgain) {
  const fs::path counting = dir / "counting-cc";
  write_text(counting, "#!/bin/sh\necho run >> \"" + (dir / "count").string() + "\"\nexec cc \"$@\"\n");
  fs::permissions(counting, fs::perms::owner_all);
  const std::vector<std::string> options = {"--cc", counting.string()};
  for (const char* source : {"PRINT 1\n", "PRINT 1\n", "PRINT 2\n", "PRINT 1\n"}) {
    Result r = run_program(source, options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(source).substr(6));
  }
  EXPECT_EQ(read_text(dir / "count"), "run\nrun\n");
  struct stat st;
  ASSERT_EQ(stat((dir / "cache" / "bas2c-run").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A cache folder that is a link is not used, and the program still runs.
  fs::remove_all(dir / "cache");
  fs::create_directories(dir / "elsewhere");
  fs::create_directory(dir / "cache");
  fs::create_directory_symlink(dir / "elsewhere", dir / "cache" / "bas2c-run");
  Result linked = run_program("PRINT 3\n", options);
  EXPECT_EQ(linked.out, "3\n") << linked.err;
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

// A plain run is built with tcc when it is on PATH (here a stand-in that
// notes its runs, then runs tcc), but for a runtime built with the
// sanitizers, whose programs need them; --check and --debug never use it.
TEST_F(CheckTest, APlainRunIsBuiltWithTccWhenThereIsOne) {
  const fs::path bin = dir / "bin";
  fs::create_directory(bin);
  write_text(bin / "tcc", "#!/bin/sh\necho run >> \"" + (dir / "count").string() + "\"\nexec /usr/bin/tcc \"$@\"\n");
  fs::permissions(bin / "tcc", fs::perms::owner_all);
  const std::string path = "PATH=" + bin.string() + ":" + getenv("PATH");
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--check"}}) {
    Result r = run_program("PRINT 6 * 7\n", options, "", {path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "42\n");
  }
#ifdef BAS2C_SANITIZED
  EXPECT_EQ(read_text(dir / "count"), "");
#else
  // Compiled, then linked.
  EXPECT_EQ(read_text(dir / "count"), "run\nrun\n");
#endif
}

// A program built with tcc whose run takes long (here about a third of a
// second of loops) is built with cc when it is run again unchanged, and
// that build is kept for the runs after (stand-ins for both compilers
// note their runs). A quick program stays with tcc.
TEST_F(CheckTest, ASlowProgramRunAgainIsBuiltWithCc) {
#ifdef BAS2C_SANITIZED
  GTEST_SKIP() << "a runtime built with the sanitizers never builds with tcc";
#else
  const fs::path bin = dir / "bin";
  fs::create_directory(bin);
  for (const char* compiler : {"tcc", "cc"}) {
    write_text(bin / compiler, std::string("#!/bin/sh\necho ") + compiler + " >> \"" + (dir / "count").string() +
                                   "\"\nexec /usr/bin/" + compiler + " \"$@\"\n");
    fs::permissions(bin / compiler, fs::perms::owner_all);
  }
  const std::string path = "PATH=" + bin.string() + ":" + getenv("PATH");
  const std::string slow =
      "DIM i AS INT\nDIM j AS INT\nDIM x AS DOUBLE\n"
      "FOR i = 1 TO 30000\n  FOR j = 1 TO 1000\n    x = x * 0.5 + 1.25\n  NEXT\nNEXT\nPRINT \"x \", x\n";
  for (int run = 0; run < 3; run++) {
    Result r = run_program(slow, {}, "", {path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "x 2.50\n");  // x settles where x = x / 2 + 1.25
  }
  // Compiled and linked by tcc, then built by cc once.
  EXPECT_EQ(read_text(dir / "count"), "tcc\ntcc\ncc\n");
  fs::remove(dir / "count");
  for (int run = 0; run < 2; run++) EXPECT_EQ(run_program("PRINT 5\n", {}, "", {path}).out, "5\n");
  EXPECT_EQ(read_text(dir / "count"), "tcc\ntcc\n");
#endif
}

// gdb on the program: a breakpoint at a BASIC line, next and step by
// BASIC lines (step into a FUNCTION stops at its head, whose arguments
// are set), each datatype printed as BASIC knows it, and bt naming the
// BASIC procedures.
TEST_F(CheckTest, TheDebuggerShowsBasicLinesValuesAndProcedures) {
  const std::string source =
      "TYPE player\n"                      // 1
      "  name[20] AS CHAR\n"               // 2
      "  points AS INT\n"                  // 3
      "  speed AS DOUBLE\n"                // 4
      "END TYPE\n"                         // 5
      "DIM me AS player\n"                 // 6
      "DIM d AS DOUBLE\n"                  // 7
      "DIM s[10] AS CHAR\n"                // 8
      "DIM n AS LONG\n"                    // 9
      "FUNCTION Twice(k AS INT) AS INT\n"  // 10
      "  Twice = k * 2\n"                  // 11
      "END FUNCTION\n"                     // 12
      "d = 1.5\n"                          // 13
      "s = \"Ada\"\n"                      // 14
      "me.name = s\n"                      // 15
      "me.points = Twice(3)\n"             // 16
      "me.speed = d\n"                     // 17
      "n = Twice(me.points)\n"             // 18
      "PRINT n\n";                         // 19
  write_text(dir / "commands.gdb",
             "break prog.bas:14\nrun\nprint d\nnext\nprint s\nnext\nnext\nnext\nprint me\nstep\nnext\nbt\nprint k\n"
             "print n\ncontinue\n");
  write_text(dir / "prog.bas", source);
  Result r = run({BAS2C_RUN, "--debug", "prog.bas", "-batch", "-x", "commands.gdb"}, dir, "", environment());
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> expected = {
      "Breakpoint 1, main () at ",  // then the path of prog.bas
      "prog.bas:14\n14\ts = \"Ada\"\n",
      "$1 = 1.5\n",
      "15\tme.name = s\n",
      "$2 = \"Ada\"\n",
      "17\tme.speed = d\n",
      "18\tn = Twice(me.points)\n",
      "$3 = {name = \"Ada\", points = 6, speed = 1.5}\n",
      "prog.bas:10\n10\tFUNCTION Twice(k AS INT) AS INT\n",  // step stops at the head
      "11\t  Twice = k * 2\n",
      "#0  FUNCTION Twice (k=6) at ",
      "#1  ",
      "main () at ",
      "prog.bas:18\n",
      "$4 = 6\n",
      "$5 = 0\n",
      "12\n",  // PRINT n
  };
  size_t at = 0;
  for (const std::string& line : expected) {
    const size_t found = r.out.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << r.out << r.err;
    if (found != std::string::npos) at = found + line.size();
  }
  // The runtime's frames are not shown.
  EXPECT_EQ(r.out.find("_krn"), std::string::npos) << r.out;
  EXPECT_TRUE(folders_left().empty());
}

// --watch runs the program, and again when its file is saved; a
// translation error is shown and the watch goes on; SIGINT ends it.
TEST_F(CheckTest, WatchRunsTheProgramAgainWhenItIsSaved) {
  const pid_t runner = start_program("PRINT \"first\"\n", {"--watch"});
  auto output_has = [&](const std::string& text) {
    return wait_until([&] { return read_text(dir / ".out").find(text) != std::string::npos; }, 60);
  };
  auto errors_have = [&](const std::string& text) {
    return wait_until([&] { return read_text(dir / ".err").find(text) != std::string::npos; }, 60);
  };
  ASSERT_TRUE(output_has("first\n")) << read_text(dir / ".err");
  ASSERT_TRUE(errors_have("runs again when it is saved"));
  // bas2c's message goes to standard output, as bas2c writes it.
  write_text(dir / "prog.bas", "PRINT \"a\"\nNEXT\n");
  ASSERT_TRUE(errors_have("status 1; prog.bas runs again")) << read_text(dir / ".err");
  const std::string message = read_text(dir / ".out").substr(std::string("first\n").size());
  EXPECT_NE(message.find("NEXT"), std::string::npos) << message;
  write_text(dir / "prog.bas", "PRINT \"second\"\n");
  EXPECT_TRUE(output_has("first\n" + message + "second\n")) << read_text(dir / ".out") << read_text(dir / ".err");
  // A program that has not ended when the file is saved is stopped first
  // (what it printed is written out then).
  write_text(dir / "prog.bas",
             "PRINT \"third\"\nOPEN \"ready\" FOR WRITE AS 1\nCLOSE 1\nWHILE 1\nWEND\n");
  EXPECT_TRUE(wait_until([&] { return fs::exists(dir / "ready"); }, 60)) << read_text(dir / ".err");
  write_text(dir / "prog.bas", "PRINT \"fourth\"\n");
  EXPECT_TRUE(output_has("third\nfourth\n")) << read_text(dir / ".err");
  kill(runner, SIGINT);
  Result r = finish(runner, dir);
  EXPECT_EQ(r.status, 128 + SIGINT) << r.err;
  EXPECT_EQ(r.out, "first\n" + message + "second\nthird\nfourth\n");
  EXPECT_TRUE(folders_left().empty());
}

}  // namespace
}  // namespace rt_test
