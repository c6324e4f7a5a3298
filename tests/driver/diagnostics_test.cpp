// Diagnostics for people on standard error: the place of the token at
// fault (FILE:LINE:COLUMN), what is wrong in words, the source line with a
// caret under the column, then the notes; standard output keeps the
// message as it is. Without a terminal (and with NO_COLOR) there is no
// colour; on a terminal the colours are GCC's.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "support/shell.h"

#include <filesystem>

namespace bas2c {
namespace {

// One case: a program that must fail to translate, and the whole of the standard error it must
// give; `what` also becomes the test's name.
struct DiagnosticCase {
  const char* what;
  const char* source;
  const char* err;  // standard error, whole
};

class Diagnostic : public ::testing::TestWithParam<DiagnosticCase> {};

TEST_P(Diagnostic, NamesThePlaceAndSaysWhatIsWrong) {
  const DiagnosticCase& c = GetParam();
  // Every expected text starts its places with prog.bas because this name is passed here, unless
  // the source itself names another file.
  Outcome got = translate_source(c.source, "prog.bas");
  EXPECT_NE(got.status, 0);
  // Comparing the whole text means a missing or extra note, warning or caret line fails the case.
  EXPECT_EQ(got.err, c.err);
}

// Turns `what` into a test name by putting '_' for each byte that is not a letter or digit: "if
// without then" becomes if_without_then.
std::string case_name(const ::testing::TestParamInfo<DiagnosticCase>& info) {
  std::string name = info.param.what;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Each message is a place line, then the source line behind its number and '|', then a caret line:
// '^' under the column and '~' under the rest of the token, as WHILE gives ^~~~~ for its five
// letters. Notes follow with their own place; the last case's note has its own source and caret
// lines, pointing at the opening quote, column 7, one before the error's column 8.
const DiagnosticCase syntax_errors[] = {
    {"if without then", "DIM x AS INT\nIF x > 1\n  PRINT 1\nEND IF\n",
     "prog.bas:2:9: error: expected THEN, not the end of the line\n"
     " 2 | IF x > 1\n"
     "   |         ^\n"},
    {"unclosed while", "WHILE 1\nCLS\n",
     "prog.bas:1:1: error: WHILE is not closed: WEND is missing\n"
     " 1 | WHILE 1\n"
     "   | ^~~~~\n"},
    {"unclosed if", "IF 1 THEN\nCLS\nELSE\nCLS\n",
     "prog.bas:1:1: error: IF is not closed: END IF is missing\n"
     " 1 | IF 1 THEN\n"
     "   | ^~\n"},
    {"mismatched end", "FOR i = 1 TO 2\nWEND\n",
     "prog.bas:2:1: error: this does not close the innermost open block, a for\n"
     " 2 | WEND\n"
     "   | ^~~~\n"},
    {"a keyword as a name", "DIM score AS INT\n",
     "prog.bas:1:5: error: SCORE is a keyword and cannot name a variable\n"
     " 1 | DIM score AS INT\n"
     "   |     ^~~~~\n"
     "prog.bas:1:5: note: a name that is a keyword needs another spelling (see \"Coming from other BASICs\" in the "
     "language reference, language.md#keywords-are-not-names)\n"},
    {"next with a name", "FOR i = 1 TO 3\nNEXT i\n",
     "prog.bas:2:6: error: expected the end of the line, not a name\n"
     " 2 | NEXT i\n"
     "   |      ^\n"
     "prog.bas:2:6: note: NEXT is written without the loop variable's name (see \"Coming from other BASICs\" in the "
     "language reference, language.md#next-without-name)\n"},
    {"colon between statements", "PRINT 1: PRINT 2\n",
     "prog.bas:1:8: error: expected the end of the line or ',', not ':'\n"
     " 1 | PRINT 1: PRINT 2\n"
     "   |        ^\n"
     "prog.bas:1:8: note: a line holds one statement; ':' only ends a label (see \"Coming from other BASICs\" in the "
     "language reference, language.md#no-colon)\n"},
    {"semicolon in print", "PRINT 1; 2\n",
     "prog.bas:1:8: warning: ';' is no separator and is skipped (PRINT items are separated by ',') (see \"Coming from other BASICs\" in the "
     "language reference, language.md#print-separators)\n"
     " 1 | PRINT 1; 2\n"
     "   |        ^\n"
     "prog.bas:1:10: error: expected the end of the line or ',', not a number\n"
     " 1 | PRINT 1; 2\n"
     "   |          ^\n"},
    {"rem", "REM a note\n",
     "prog.bas:1:5: error: expected the end of the line, not a name\n"
     " 1 | REM a note\n"
     "   |     ^\n"
     "prog.bas:1:5: note: a comment begins with an apostrophe; REM is a name here (see \"Coming from other BASICs\" in "
     "the language reference, language.md#comments)\n"},
    {"string without its closing quote", "PRINT \"abc\n",
     "prog.bas:1:8: error: abc is not declared\n"
     " 1 | PRINT \"abc\n"
     "   |        ^~~\n"
     "prog.bas:1:7: note: this string has no closing quote on its line\n"
     " 1 | PRINT \"abc\n"
     "   |       ^\n"},
};
// Both tables run through the one test above, each under its own instance prefix.
INSTANTIATE_TEST_SUITE_P(Syntax, Diagnostic, ::testing::ValuesIn(syntax_errors), case_name);

const DiagnosticCase refusals[] = {
    {"undeclared", "PRINT y\n",
     "prog.bas:1:7: error: y is not declared\n"
     " 1 | PRINT y\n"
     "   |       ^\n"},
    {"an operand that is a string", "DIM s[4] AS CHAR\nDIM k AS INT\nk = 1 + s\n",
     "prog.bas:3:9: error: an operand of + must be a single number\n"
     " 3 | k = 1 + s\n"
     "   |         ^\n"},
    {"strings joined with +", "DIM s[4] AS CHAR\ns = s + s\n",
     "prog.bas:2:5: error: strings are only compared and set; join them with SPRINT\n"
     " 2 | s = s + s\n"
     "   |     ^\n"
     "prog.bas:2:5: note: strings are joined with SPRINT (see \"Coming from other BASICs\" in the language reference, "
     "language.md#joining-strings)\n"},
    {"declared twice", "DIM n AS INT\nDIM n AS LONG\n",
     "prog.bas:2:1: error: n is declared twice\n"
     " 2 | DIM n AS LONG\n"
     "   | ^~~\n"},
    {"argument count, at the call", "SUB b(p AS INT, q AS INT)\nCLS\nEND SUB\nb(1)\n",
     "prog.bas:4:1: error: SUB b takes 2 arguments, not 1\n"
     " 4 | b(1)\n"
     "   | ^\n"},
    {"argument kind, at the argument", "DIM s[4] AS CHAR\nSUB show2(n AS INT)\nPRINT n\nEND SUB\nshow2(s)\n",
     "prog.bas:5:7: error: argument 1 of show2 must be a single number\n"
     " 5 | show2(s)\n"
     "   |       ^\n"},
    {"argument of a call written before the definition", "DIM c AS CHAR\nPRINT 1\ninc(c)\nSUB inc(BYREF n AS LONG)\n",
     "prog.bas:3:5: error: argument 1 of inc is passed BYREF and must be a single LONG\n"
     " 3 | inc(c)\n"
     "   |     ^\n"},
    {"label nowhere", "GOTO away\n",
     "prog.bas:1:1: error: label away is not defined in the main program\n"
     " 1 | GOTO away\n"
     "   | ^~~~\n"},
    {"a string literal that is no C string", "OPTION C_STRINGS\nPRINT \"ab\\\"\n",
     "prog.bas:2:7: error: the string \"ab\\\" is not valid C under OPTION C_STRINGS: it ends in a backslash, which "
     "would take its closing quote\n"
     " 2 | PRINT \"ab\\\"\n"
     "   |       ^~~~~\n"},
    {"a device call's argument", "DIM s[4] AS CHAR\nLINE 1, s, 2, 3\n",
     "prog.bas:2:9: error: argument 2 of LINE must be a single number\n"
     " 2 | LINE 1, s, 2, 3\n"
     "   |         ^\n"},
    {"line markers name their file", "@lib.bas 40\nPRINT y\n",
     "lib.bas:40:7: error: y is not declared\n"
     " 40 | PRINT y\n"
     "    |       ^\n"},
};
INSTANTIATE_TEST_SUITE_P(Refusals, Diagnostic, ::testing::ValuesIn(refusals), case_name);

// Colour only on a terminal, and not with NO_COLOR: `script` gives the
// command a terminal.
TEST(DiagnosticColour, OnATerminalUnlessNoColor) {
  namespace fs = std::filesystem;
  // The temporary folder holds prog.bas, the out.c that would be written, and script's log file;
  // it is removed at the end.
  fs::path dir = test_support::make_temp_dir("bas2c-colour");
  test_support::write_text(dir / "prog.bas", "PRINT y\n");
  // Names are relative because each command runs in dir.
  const std::string command = std::string(BAS2C_BINARY) + " prog.bas out.c";
  // script runs the command on a pseudo-terminal and copies what it writes there, standard error
  // included, to its own standard output, so the coloured text is looked for in terminal.out.
  test_support::Ran terminal = test_support::run("script -qec " + test_support::quoted(command) + " log", dir);
  // \033[1;31m turns on bold red and \033[0m resets it, around the word error:.
  EXPECT_NE(terminal.out.find("\033[1;31merror:\033[0m"), std::string::npos) << terminal.out;
  test_support::Ran no_color =
      test_support::run("NO_COLOR=1 script -qec " + test_support::quoted(command) + " log", dir);
  EXPECT_EQ(no_color.out.find("\033["), std::string::npos) << no_color.out;
  EXPECT_NE(no_color.out.find("error: y is not declared"), std::string::npos) << no_color.out;
  // Run directly, standard error is a pipe, not a terminal, so no escape sequence may appear in
  // it.
  test_support::Ran piped = test_support::run(command, dir);
  EXPECT_EQ(piped.err.find("\033["), std::string::npos) << piped.err;
  EXPECT_NE(piped.err.find("prog.bas:1:7: error: y is not declared"), std::string::npos) << piped.err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bas2c
