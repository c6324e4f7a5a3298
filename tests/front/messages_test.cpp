// Programs refused with one message: the message on standard output, word
// for word, the exit status, no C text, and a diagnostic for people on
// standard error (whose places and words diagnostics_test.cpp checks).
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"

namespace bas2c {
namespace {

// One refused program and what it must give. what names the test instance; source is translated
// under the file name prog.bas; out is the exact standard output expected. status defaults to 1,
// and no table below overrides it.
struct MessageCase {
  const char* what;
  std::string source;
  const char* out;  // standard output
  int status = 1;
};

// Value-parameterised fixture. Each INSTANTIATE_TEST_SUITE_P below runs IsWrittenWordForWord once
// per entry of its table.
class Message : public ::testing::TestWithParam<MessageCase> {};

TEST_P(Message, IsWrittenWordForWord) {
  const MessageCase& c = GetParam();
  // The name passed here is the one the messages begin with, as in "prog.bas(4)". A line marker
  // can replace it, as the LineMarkers table shows with lib.bas.
  Outcome got = translate_source(c.source, "prog.bas");
  EXPECT_EQ(got.status, c.status);
  EXPECT_EQ(got.out, c.out);
  // An empty C text shows that the refusal left nothing behind, even when the error comes after
  // lines that could be translated.
  EXPECT_EQ(got.c_text, "");
  // Standard error is only searched for the tag, so any diagnostic wording passes this check.
  EXPECT_NE(got.err.find(": error: "), std::string::npos) << got.err;
}

// Builds the instance name from what by turning every character that is not a letter or digit into
// an underscore, so "mismatch else" becomes "mismatch_else".
std::string case_name(const ::testing::TestParamInfo<MessageCase>& info) {
  std::string name = info.param.what;
  // The cast to unsigned char keeps isalnum defined for bytes above 127.
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The block stack: closing statements that do not match, too many, too few.
const MessageCase blocks[] = {
    {"mismatch else", "IF 1 THEN\nELSE\nELSE\n",
     "prog.bas(4): ERROR - Mismatched END/NEXT statements \n                Found statement else\n"},
    {"mismatch elseif", "IF 1 THEN\nELSEIF 2 THEN\nNEXT\n",
     "prog.bas(4): ERROR - Mismatched END/NEXT statements \n                Found statement elseif\n"},
    {"mismatch for", "IF 1 THEN\nFOR i = 1 TO 3\nEND IF\n",
     "prog.bas(4): ERROR - Mismatched END/NEXT statements \n                Found statement for\n"},
    {"mismatch function", "SUB s\nEND IF\n",
     "prog.bas(3): ERROR - Mismatched END/NEXT statements \n                Found statement function\n"},
    {"mismatch then", "IF 1 THEN\nWEND\n",
     "prog.bas(3): ERROR - Mismatched END/NEXT statements \n                Found statement then\n"},
    {"mismatch type", "TYPE t\nEND SUB\n",
     "prog.bas(3): ERROR - Mismatched END/NEXT statements \n                Found statement type\n"},
    {"mismatch while", "WHILE 1\nNEXT\n",
     "prog.bas(3): ERROR - Mismatched END/NEXT statements \n                Found statement while\n"},
    {"missing endif", "IF 1 THEN\nCLS\n",
     "ERROR: Missing Endif, Next, or Wend\n"},
    {"too many end", "CLS\nNEXT\n",
     "prog.bas(3): ERROR - Too many END/NEXT statements \n"},
};
INSTANTIATE_TEST_SUITE_P(Blocks, Message, ::testing::ValuesIn(blocks), case_name);

// Line markers: a marker only in the first column renames the lines after it.
const MessageCase line_markers[] = {
    {"leading blank", "CLS\n @lib.bas 100\n",
     "prog.bas(2): (level=0) ERROR - parse error\n"},
    {"renumber", "CLS\n@lib.bas 100\nCLS\nNEXT\n",
     "lib.bas(102): ERROR - Too many END/NEXT statements \n"},
};
// The marker sets the line counter, so the NEXT two lines below "@lib.bas 100" is reported as
// lib.bas(102). A leading blank keeps the marker from being one, and the line fails to parse.
INSTANTIATE_TEST_SUITE_P(LineMarkers, Message, ::testing::ValuesIn(line_markers), case_name);

// Names that are not declared, members not found, a global after a procedure.
const MessageCase names[] = {
    {"global after procedure", "FUNCTION f AS INT\n  f = later\nEND FUNCTION\nDIM later AS INT\n",
     "prog.bas(3) ERROR - Variable later undefined in line 3\n"},
    {"member chain missing", "TYPE inner\n  v AS INT\nEND TYPE\nTYPE pt\n  x AS INT\n  in AS inner\nEND TYPE\nDIM p AS pt\np.in.v = 1\np.in.x = 1\n",
     "could not find member x\n"},
    {"member missing", "TYPE pt\n  x AS INT\nEND TYPE\nDIM p AS pt\np.x = 1\np.zz = 1\n",
     "could not find member zz\n"},
    {"undefined variable", "DIM a AS INT\na = 1\nb = a\n",
     "prog.bas(3) ERROR - Variable b undefined in line 3\n"},
};
// A DIM after a procedure does not make the name known inside it. Member lookups that fail print
// only the member name, with no file or line.
INSTANTIATE_TEST_SUITE_P(Names, Message, ::testing::ValuesIn(names), case_name);

// Syntax errors: the tokens the parser expected, its stack limit.
const MessageCase parse_errors[] = {
    {"argument list begins empty", "DIM x AS INT\nFUNCTION f(a AS INT, b AS INT) AS INT\nEND FUNCTION\nx = f(,x)\n",
     "prog.bas(4): (level=0) ERROR - parse error\n"},
    {"dim without as", "DIM a b\n",
     "prog.bas(1): (level=0) ERROR - parse error, expecting `AS' or `'[''\n"},
    {"end unknown", "END x\n",
     "prog.bas(1): (level=0) ERROR - parse error, expecting `IF' or `FUNCTION' or `SUB' or `TYPE'\n"},
    {"exit unknown", "EXIT x\n",
     "prog.bas(1): (level=0) ERROR - parse error\n"},
    {"for without equals", "FOR i TO 10\n",
     "prog.bas(1): (level=0) ERROR - parse error, expecting `'=''\n"},
    {"goto alone", "GOTO\n",
     "prog.bas(2): (level=0) ERROR - parse error, expecting `VAR'\n"},
    {"keyclick alone", "CLS\nKEYCLICK\n",
     "prog.bas(3): (level=0) ERROR - parse error, expecting `ON' or `OFF'\n"},
    {"label then statement", "lbl: CLS\n",
     "prog.bas(1): (level=0) ERROR - parse error, expecting `COMMENT' or `'\\n''\n"},
    {"level and next line", "SUB s\nWHILE 1\nIF 1 THEN\nGOTO\n",
     "prog.bas(5): (level=4) ERROR - parse error, expecting `VAR'\n"},
    {"parameter list begins empty", "SUB s(, a AS INT)\nEND SUB\n",
     "prog.bas(1): (level=0) ERROR - parse error\n"},
    {"print without line end", "DIM x AS INT\nPRINT x",
     "prog.bas(2): (level=0) ERROR - parse error, expecting `COMMENT' or `'\\n'' or `',''\n"},
    {"stack overflow", "DIM x AS INT\nx = " + std::string(10000, '(') + "1\n",
     "prog.bas(2): (level=0) ERROR - parser stack overflow\n"},
};
// Expected tokens are listed in the parser's order, quoted as shown. An input without a final line
// feed still reports the line it ends on, (2). Ten thousand open parentheses exceed the parser's
// stack before any closing one is read.
INSTANTIATE_TEST_SUITE_P(ParseErrors, Message, ::testing::ValuesIn(parse_errors), case_name);

// Loops and blocks: EXIT where no loop of its kind is open, a one-line IF that opens a block.
const MessageCase control[] = {
    {"exit for in while", "DIM x AS INT\nFOR i = 1 TO 2\n  WHILE x\n    EXIT FOR\n  WEND\nNEXT\n",
     "prog.bas(5) ERROR - Misplaced Exit For (line 5)\n\n"},
    {"exit while outside", "DIM x AS INT\nx = 1\nEXIT WHILE\n",
     "prog.bas(4) ERROR - Misplaced Exit While (line 4)\n\n"},
    {"line if opens block", "DIM x AS INT\nIF x THEN FOR i = 1 TO 3\nx = i\nNEXT\n",
     "prog.bas(3) ERROR - a one-line IF cannot open a block\n"},
};
// The Exit messages end with two line feeds, and the exact bytes are compared.
INSTANTIATE_TEST_SUITE_P(Control, Message, ::testing::ValuesIn(control), case_name);

// Procedures and TYPEs: where they may be defined, twice, members of TYPEs.
const MessageCase decl[] = {
    {"exit function in main", "DIM x AS INT\nx = 1\nEXIT FUNCTION\nx = 2\n",
     "prog.bas(4) ERROR - Exit Function outside a function\n"},
    {"function inside sub", "SUB outer\n  FUNCTION inner AS INT\n",
     "prog.bas(3) ERROR - FUNCTION or SUB inner cannot be defined inside another block\n"},
    {"previously defined", "DIM x AS INT\nSUB a\n  x = 1\nEND SUB\nSUB a\n  x = 2\nEND SUB\n",
     "prog.bas(6) ERROR - Function a previously defined.\n\n"},
    {"sub inside if", "DIM x AS INT\nIF x THEN\n  SUB s\n",
     "prog.bas(4) ERROR - FUNCTION or SUB s cannot be defined inside another block\n"},
    {"type member dynamic", "DIM n AS INT\nTYPE rec\n  ok[4] AS INT\n  v[n] AS INT\nEND TYPE\n",
     "prog.bas(5) ERROR - member v of a TYPE needs a constant size\n"},
    {"type unknown", "TYPE pt\n  x AS INT\n  DIM p AS pt\nEND TYPE\n",
     "prog.bas(4) ERROR - user defined type 'pt' is unknown\n"},
};
// A second SUB a is refused at the line after its header, (6). A TYPE member sized by the variable
// n is refused, while ok[4] with a constant size passes.
INSTANTIATE_TEST_SUITE_P(Decl, Message, ::testing::ValuesIn(decl), case_name);

// Operators strings do not have.
const MessageCase expr[] = {
    {"string and error", "DIM s[10] AS CHAR\nDIM k AS INT\nk = 3\nk = s AND 1\n",
     "prog.bas(5) ERROR - Internal error - illegal string op 0\n"},
    {"string concat error", "DIM s[10] AS CHAR\nDIM t[10] AS CHAR\nDIM k AS INT\nk = 1\ns = s + t\nk = 2\n",
     "prog.bas(6) ERROR - Internal error - illegal string op 8\n"},
};
// The numbers in these messages are compared exactly as they stand.
INSTANTIATE_TEST_SUITE_P(Expr, Message, ::testing::ValuesIn(expr), case_name);

// A print item without a specifier.
const MessageCase textio[] = {
    {"print error whole 2d array", "DIM m[3,10] AS CHAR\nPRINTXY 5, 6, m[0], m\nPRINT \"not reached\"\n",
     "prog.bas(3) ERROR - Internal Error in Printxy - Illegal Datatype = 1[2]\n\n"},
};
// PRINTXY accepts the row m[0] but not the whole two-dimensional array m, so the PRINT on the next
// line is never translated.
INSTANTIATE_TEST_SUITE_P(Textio, Message, ::testing::ValuesIn(textio), case_name);

}  // namespace
}  // namespace bas2c
