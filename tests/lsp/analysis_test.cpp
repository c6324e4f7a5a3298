// The language server's reading of a document: the errors it reports
// after the first, the names it finds, and the places of the protocol.
// Lines and columns count from 0 here; columns in bytes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lsp/analysis.h"

namespace bas2c::lsp {
namespace {

using Reported = std::tuple<uint32_t, uint32_t, std::string>;  // line, column, message

// Each error's start offset becomes a line and a byte column; warnings are dropped, and the order
// of diagnostics() is kept, so the expected lists must follow that order.
std::vector<Reported> errors_of(const std::string& source) {
  Analysis a(source, "prog.bas");
  std::vector<Reported> got;
  for (const Diagnostic& d : a.diagnostics()) {
    if (d.warning) continue;
    Place p = a.lines().place_of(d.at.begin, Units::kUtf8);
    got.emplace_back(p.line, p.character, d.message);
  }
  return got;
}

struct RecoveryCase {
  const char* what;
  const char* source;
  std::vector<Reported> errors;
};

class Recovery : public ::testing::TestWithParam<RecoveryCase> {};

// The whole lists are compared, so an error reported twice, one that is missing, or a change in
// order all fail the case.
TEST_P(Recovery, ReportsEachErrorOnce) { EXPECT_EQ(errors_of(GetParam().source), GetParam().errors); }

// Test names may hold only letters, digits and underscores, so each other byte becomes '_', e.g.
// "an END with nothing open" becomes "an_END_with_nothing_open"; the cast keeps isalnum away from
// negative values.
std::string case_name(const ::testing::TestParamInfo<RecoveryCase>& info) {
  std::string name = info.param.what;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// In the first case, "NEXT i" has its i at column 5, after "NEXT" and a space, and is reported
// there; the FOR is still closed, so only j on the next line is undeclared, at column 6 of "PRINT
// j".
const RecoveryCase recovery_cases[] = {
    {"next with a name still closes its FOR",
     "FOR i = 1 TO 3\n  PRINT i\nNEXT i\nPRINT j\n",
     {{2, 5, "expected the end of the line, not a name"}, {3, 6, "j is not declared"}}},
    {"a SUB whose head failed is opened with its parameters",
     "SUB s(a AS INT, b AS INT\n  PRINT a, b\nEND SUB\nPRINT a\n",
     {{0, 24, "expected ')' or ',', not the end of the line"}, {3, 6, "a is not declared"}}},
    {"an IF whose condition failed holds its branches",
     "IF q > 1 THEN\n  PRINT 1\nELSE\n  PRINT r\nEND IF\nPRINT s\n",
     {{0, 3, "q is not declared"}, {3, 8, "r is not declared"}, {5, 6, "s is not declared"}}},
    {"a WHILE and a TYPE whose heads failed",
     "WHILE\nPRINT 1\nWEND\nTYPE\n  x AS INT\nEND TYPE\nPRINT x\n",
     {{0, 5, "the end of the line is not expected here"}, {3, 4, "expected a name, not the end of the line"},
      {6, 6, "x is not declared"}}},
    {"every label not defined",
     "SUB s\n  GOTO a\n  GOTO b\n  PRINT 1\nEND SUB\nGOTO c\nGOTO d\n",
     {{1, 2, "label a is not defined in SUB s"},
      {2, 2, "label b is not defined in SUB s"},
      {5, 0, "label c is not defined in the main program"},
      {6, 0, "label d is not defined in the main program"}}},
    {"procedures never defined and without statements",
     "CALL later(1)\nSUB empty\nEND SUB\n",
     {{0, 5, "later is called but never defined"}, {1, 4, "empty has no statements"}}},
    {"an early call that does not fit opens the definition all the same",
     "CALL s(1, 2)\nSUB s(a AS INT)\n  PRINT b\nEND SUB\n",
     {{0, 5, "SUB s takes 1 argument, not 2"}, {2, 8, "b is not declared"}}},
    {"an END of an outer block closes the blocks open inside it",
     "FUNCTION f AS INT\n  IF 1 THEN\n    f = 1\nEND FUNCTION\nPRINT f\n",
     {{3, 0, "this does not close the innermost open block, a then"}}},
    {"blocks left open at the end",
     "FUNCTION f AS INT\n  FOR i = 1 TO 2\n    f = i\n",
     {{1, 2, "FOR is not closed: NEXT is missing"}}},
    {"an END with nothing open", "END IF\nNEXT\nPRINT z\n",
     {{0, 0, "there is no open block for this to close"},
      {1, 0, "there is no open block for this to close"},
      {2, 6, "z is not declared"}}},
    {"a parameter declared twice leaves its procedure open",
     "SUB s(a AS INT, a AS INT)\n  PRINT a\nEND SUB\n",
     {{0, 0, "a is declared twice"}}},
};

INSTANTIATE_TEST_SUITE_P(Analysis, Recovery, ::testing::ValuesIn(recovery_cases), case_name);

// Each of the 150 lines would give one error for the undeclared x; the count comes out exactly
// kMostErrors, a check that only bites while the limit is below 150.
TEST(Analysis, ReportsAtMostItsLimitOfErrors) {
  std::string source;
  for (int i = 0; i < 150; i++) source += "PRINT x\n";
  Analysis a(source, "prog.bas");
  EXPECT_EQ(a.diagnostics().size(), Analysis::kMostErrors);
}

// There are 40000 unclosed IFs, and as in the recovery cases only the innermost open block is
// reported; the analysis must finish this input and report that one error.
TEST(Analysis, DeepBlocksCostNoStack) {
  std::string source;
  for (int i = 0; i < 40000; i++) source += "IF 1 THEN\n";
  Analysis a(source, "prog.bas");
  ASSERT_EQ(a.diagnostics().size(), 1u);
  EXPECT_EQ(a.diagnostics()[0].message, "IF is not closed: END IF is missing");
}

// The places where a symbol's name is written: (line, column) pairs.
std::vector<std::pair<uint32_t, uint32_t>> places(const Analysis& a, uint32_t line, uint32_t column) {
  std::vector<std::pair<uint32_t, uint32_t>> got;
  // Turns the UTF-8 place into a byte offset, finds the symbol written there, and turns each span
  // of its places back into a line and column.
  for (Span s : a.places_of(a.symbol_at(a.lines().offset_of({line, column}, Units::kUtf8)), true)) {
    Place p = a.lines().place_of(s.begin, Units::kUtf8);
    got.emplace_back(p.line, p.character);
  }
  // Pairs sort by line and then by column, so the expected lists do not depend on the order
  // places_of returns.
  std::sort(got.begin(), got.end());
  return got;
}

TEST(Analysis, FindsLoopMenuAndOnGotoNames) {
  Analysis a(
      "DIM choice AS INT\n"
      "SUB pick\n"
      "  DIM n AS INT\n"
      "  FOR n = 1 TO 2\n"
      "    MENU choice, \"a\", \"b\"\n"
      "  NEXT\n"
      "  ON n GOTO one, two\n"
      "one:\n"
      "two:\n"
      "END SUB\n",
      "prog.bas");
  EXPECT_TRUE(a.diagnostics().empty());
  using P = std::vector<std::pair<uint32_t, uint32_t>>;
  // n is declared at column 6 of "  DIM n"; the FOR loop variable and the ON operand at column 5
  // of "  ON n" are the same local.
  EXPECT_EQ(places(a, 2, 6), (P{{2, 6}, {3, 6}, {6, 5}}));
  // The global choice, used by MENU inside the SUB at column 9, is found along with its DIM.
  EXPECT_EQ(places(a, 0, 4), (P{{0, 4}, {4, 9}}));
  // The label one is used at column 12 of the ON ... GOTO line and defined at the start of its
  // line.
  EXPECT_EQ(places(a, 7, 0), (P{{6, 12}, {7, 0}}));
  // Asking at column 1, inside "two", still finds the label; its definition is reported from
  // column 0.
  EXPECT_EQ(places(a, 8, 1), (P{{6, 17}, {8, 0}}));
}

TEST(Analysis, SymbolsKnowTheirKindAndScope) {
  Analysis a("DIM g AS INT\nFUNCTION f(p AS INT) AS INT\n  DIM l AS INT\n  f = p + l + g\nEND FUNCTION\n", "prog.bas");
  auto kind_at = [&](uint32_t line, uint32_t column) {
    return a.symbols()[a.symbol_at(a.lines().offset_of({line, column}, Units::kUtf8))].kind;
  };
  // In "  f = p + l + g" the names begin at columns 2, 6, 10 and 14.
  EXPECT_EQ(kind_at(3, 2), SymbolKind::kProcedure);  // the result variable is the FUNCTION
  EXPECT_EQ(kind_at(3, 6), SymbolKind::kParam);
  EXPECT_EQ(kind_at(3, 10), SymbolKind::kLocal);
  EXPECT_EQ(kind_at(3, 14), SymbolKind::kGlobal);
  const Symbol& local = a.symbols()[a.symbol_at(a.lines().offset_of({3, 10}, Units::kUtf8))];
  // scope is an index into symbols(): the local l belongs to the FUNCTION f.
  EXPECT_EQ(a.symbols()[local.scope].name, "f");
}

TEST(Lines, CountCharactersInUtf16OrBytes) {
  // "a" 1 byte, "é" 2 bytes and one unit, "😀" 4 bytes and two units.
  Lines lines("x\na\xc3\xa9\xf0\x9f\x98\x80z\r\nlast");
  // "\r\n" ends the second line, so there are three lines: "x", the mixed line and "last".
  EXPECT_EQ(lines.count(), 3u);
  // The line's text leaves out both the carriage return and the line feed.
  EXPECT_EQ(lines.line_text(1), "a\xc3\xa9\xf0\x9f\x98\x80z");
  // The line starts at byte 2; z is at byte 7 of the line but after 4 UTF-16 units (a, é, the two
  // units of the emoji), and after 7 bytes when counting in UTF-8.
  EXPECT_EQ(lines.offset_of({1, 4}, Units::kUtf16), 2u + 7u);  // z
  EXPECT_EQ(lines.offset_of({1, 7}, Units::kUtf8), 2u + 7u);
  EXPECT_EQ(lines.place_of(2 + 7, Units::kUtf16).character, 4u);
  // Byte 5 is where the emoji starts, after a and é: 2 units.
  EXPECT_EQ(lines.place_of(2 + 3, Units::kUtf16).character, 2u);
  // Past the end of a line is its end; past the last line the text's end.
  EXPECT_EQ(lines.offset_of({1, 99}, Units::kUtf16), 2u + 8u);
  EXPECT_EQ(lines.offset_of({9, 0}, Units::kUtf16), lines.text().size());
  // Half of the emoji is the place before it.
  EXPECT_EQ(lines.offset_of({1, 3}, Units::kUtf16), 2u + 3u);
  // A byte that is not UTF-8 counts as one unit.
  EXPECT_EQ(code_units("\xff\xc3", Units::kUtf16), 2u);
  // Only a carriage return that comes right before a line feed is removed; one that stands alone
  // or ends the text stays.
  EXPECT_EQ(without_carriage_returns("a\r\nb\rc\r"), "a\nb\rc\r");
}

}  // namespace
}  // namespace bas2c::lsp
