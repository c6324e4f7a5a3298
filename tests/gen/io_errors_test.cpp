// Messages of the text, file and input statements: what is printed, the exit
// status, and how much C text is kept.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "support/front_fixture.h"

namespace bas2c {
namespace {

const char* const declarations =
    "DIM v[4] AS INT\n"
    "DIM m[3,10] AS CHAR\n"
    "DIM s[20] AS CHAR\n"
    "DIM n AS INT\n"
    "TYPE pt\n"
    "x AS INT\n"
    "END TYPE\n"
    "DIM p AS pt\n"
    "SUB q\n"
    "CLS\n"
    "END SUB\n"
    "FUNCTION fn AS INT\n"
    "fn = 1\n"
    "END FUNCTION\n";  // 14 lines: the statement under test is on line 15

struct ErrorCase {
  const char* statement;
  const char* out;     // standard output, line ends included
  const char* c_tail;  // how the kept C text ends; null: no C text at all
};

class IoError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(IoError, StopsWithItsMessage) {
  const ErrorCase& c = GetParam();
  Outcome got = translate_source(std::string(declarations) + c.statement + "\n", "prog.bas");
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, c.out);
  EXPECT_NE(got.err.find("prog.bas:15:"), std::string::npos) << got.err;  // the statement's line
  if (c.c_tail) {
    std::string tail = c.c_tail;
    ASSERT_GE(got.c_text.size(), tail.size());
    EXPECT_EQ(got.c_text.substr(got.c_text.size() - tail.size()), tail);
  } else {
    EXPECT_EQ(got.c_text, "");
  }
}

// Printing statements: a whole int array or a whole 2-D char array has no
// specifier. They are refused when the statement is read: the message ends
// in a line end of its own, and no C text is written.
const ErrorCase print_errors[] = {
    {"PRINT n, v", "prog.bas(16) ERROR - Internal Error in Print - Illegal Datatype = 2[1]\n\n", nullptr},
    {"PRINT m", "prog.bas(16) ERROR - Internal Error in Print - Illegal Datatype = 1[2]\n\n", nullptr},
    {"PRINT #1, v", "prog.bas(16) ERROR - Internal Error in Print# - Illegal Datatype = 2[1]\n\n", nullptr},
    {"PRINT #n, s, m", "prog.bas(16) ERROR - Internal Error in Print# - Illegal Datatype = 1[2]\n\n", nullptr},
    {"PRINTXY 1, 2, v", "prog.bas(16) ERROR - Internal Error in Printxy - Illegal Datatype = 2[1]\n\n", nullptr},
    {"PRINTXY 1, 2, m", "prog.bas(16) ERROR - Internal Error in Printxy - Illegal Datatype = 1[2]\n\n", nullptr},
    {"SPRINT s, v", "prog.bas(16) ERROR - Internal Error in SPrint - Illegal Datatype = 2[1]\n\n", nullptr},
    {"SPRINT s, n, m", "prog.bas(16) ERROR - Internal Error in SPrint - Illegal Datatype = 1[2]\n\n", nullptr},
    // The item's own value decides: parentheses pass the array through.
    {"PRINT (v)", "prog.bas(16) ERROR - Internal Error in Print - Illegal Datatype = 2[1]\n\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Print, IoError, ::testing::ValuesIn(print_errors));

// Input statements are checked when they are read: nothing is written. The
// line is the one after the statement, as the line end has been read.
const ErrorCase input_errors[] = {
    {"INPUT 5, n", "prog.bas(16) ERROR - lineno 16 : Cannot use non-string for INPUT prompt (datatype=int)\n", nullptr},
    {"INPUTXY 1, 2, 1.5, n",
     "prog.bas(16) ERROR - lineno 16 : Cannot use non-string for INPUTXY prompt (datatype=fixed)\n", nullptr},
    // The prompt is checked before the target.
    {"INPUT n, p", "prog.bas(16) ERROR - lineno 16 : Cannot use non-string for INPUT prompt (datatype=int)\n", nullptr},
    {"INPUT p", "prog.bas(16) ERROR - lineno 16 : Cannot INPUT a value of datatype struct\n", nullptr},
    {"INPUTXY 1, 2, \"?\", p", "prog.bas(16) ERROR - lineno 16 : Cannot INPUTXY a value of datatype struct\n",
     nullptr},
    {"INPUT q", "prog.bas(16) ERROR - lineno 16 : Cannot INPUT a value of datatype void\n", nullptr},
    {"INPUTXY 1, 2, q", "prog.bas(16) ERROR - lineno 16 : Cannot INPUTXY a value of datatype void\n", nullptr},
    {"INPUT m", "prog.bas(16) ERROR - lineno 16 : Cannot INPUT a whole two-dimensional array\n", nullptr},
    {"INPUTXY 1, 2, \"?\", m", "prog.bas(16) ERROR - lineno 16 : Cannot INPUTXY a whole two-dimensional array\n",
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(Input, IoError, ::testing::ValuesIn(input_errors));

// A FUNCTION named outside its body is a call, which has no address to
// store into (a SUB is void and refused as above, or when it is written).
const ErrorCase function_targets[] = {
    {"INPUT \"?\", fn", "prog.bas(16) ERROR - Cannot use function fn as the target of INPUT\n", nullptr},
    {"INPUTXY 1, 2, fn", "prog.bas(16) ERROR - Cannot use function fn as the target of INPUTXY\n", nullptr},
    {"PUT 1, , fn", "prog.bas(16) ERROR - Cannot use function fn as the target of PUT\n", nullptr},
    {"GET 1, 2, fn", "prog.bas(16) ERROR - Cannot use function fn as the target of GET\n", nullptr},
    {"SPRITE_GET 1, n, n, n, fn, n, n", "prog.bas(16) ERROR - Cannot use function fn as the target of SPRITE_GET\n",
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(FunctionTarget, IoError, ::testing::ValuesIn(function_targets));

// PUT and GET of a variable without an element size, refused when the
// statement is read.
const ErrorCase transfer_errors[] = {
    {"PUT 1, , p", "prog.bas(16) ERROR - Cannot put 'p' - invalid data type\n\n", nullptr},
    {"GET 1, 2, p", "prog.bas(16) ERROR - Cannot get 'p' - invalid data type\n\n", nullptr},
    {"GET n, , q", "prog.bas(16) ERROR - Cannot get 'q' - invalid data type\n\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Transfer, IoError, ::testing::ValuesIn(transfer_errors));

// An item that is not an expression: no source gives one, so the statement is
// built by hand. The statement names are spelled as in these messages.
using PrintItems = testing::FrontTest;

// The front end refuses every item that is no value; a print statement
// made around one anyway stops at it, as an internal fault.
TEST_F(PrintItems, ANodeThatIsNoExpressionStopsTheStatement) {
  const struct {
    Kind kind;
    int leaders;
    const char* message;
    const char* written;
  } rows[] = {
      {K_PRINT, 0, "prog.bas(0) ERROR - Internal Error in Print - Expected expression got cls\n", "_print(\""},
      {K_PRINTNO, 1, "prog.bas(0) ERROR - Internal Error in Print# - Expected expression got cls\n", "_printno(1,\""},
      {K_PRINTXY, 2, "prog.bas(0) ERROR - Internal Error in PrintXY - Expected expression got cls\n", "_printxy(1,1,\""},
      {K_SPRINT, 1, "prog.bas(0) ERROR - Internal Error in Sprint - Expected expression got cls\n", "_sprint(1, \""},
  };
  for (const auto& row : rows) {
    NodeRef statement = tree.make(row.kind);
    NodeRef item = make_runtime_call(front, RC_CLS, {});
    if (row.leaders == 0) PrintView(tree, statement).make({}, item);
    if (row.leaders == 1) PrintView(tree, statement).make({node("1")}, item);
    if (row.leaders == 2) PrintView(tree, statement).make({node("1"), node("1")}, item);
    EXPECT_EQ(written(statement), row.written);
    EXPECT_TRUE(error.failed);
    EXPECT_EQ(error.message, row.message);
  }
}

}  // namespace
}  // namespace bas2c
