// Programs whose C could not compile are refused while they are read, with
// one message, exit status 1 and an empty C file; the nearest programs that
// are fine translate.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"

namespace bas2c {
namespace {

struct CheckCase {
  const char* what;
  const char* source;
  const char* out;  // the message; null: the program translates
};

class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, RefusesOrTranslates) {
  const CheckCase& c = GetParam();
  Outcome got = translate_source(c.source, "prog.bas");
  if (c.out) {
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.out, c.out);
    EXPECT_EQ(got.c_text, "");
    // For people, a diagnostic on standard error (diagnostics_test.cpp
    // checks its place and words).
    EXPECT_NE(got.err.find("prog.bas:"), std::string::npos) << got.err;
    EXPECT_NE(got.err.find(": error: "), std::string::npos) << got.err;
  } else {
    EXPECT_EQ(got.status, 0) << got.out;
    EXPECT_NE(got.c_text, "");
    EXPECT_EQ(got.err.find(": error: "), std::string::npos) << got.err;
  }
}

std::string case_name(const ::testing::TestParamInfo<CheckCase>& info) {
  std::string name = info.param.what;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// A one-line IF whose statement ends a procedure or a TYPE would put it
// inside the IF.
const CheckCase line_if_ends[] = {
    {"end sub", "SUB s\nCLS\nIF 1 THEN END SUB\n",
     "prog.bas(4) ERROR - a one-line IF cannot end a FUNCTION, SUB or TYPE\n"},
    {"end function", "FUNCTION f AS INT\nIF 1 THEN END FUNCTION\n",
     "prog.bas(3) ERROR - a one-line IF cannot end a FUNCTION, SUB or TYPE\n"},
    {"end type", "TYPE t\nx AS INT\nIF 1 THEN END TYPE\n",
     "prog.bas(4) ERROR - a one-line IF cannot end a FUNCTION, SUB or TYPE\n"},
    {"next stays", "FOR i = 1 TO 2\nIF i THEN NEXT\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(LineIf, Check, ::testing::ValuesIn(line_if_ends), case_name);

// Between TYPE and END TYPE only declarations, OPTION, INLINE and OUTLINE
// lines, comments and line markers may stand.
const CheckCase type_contents[] = {
    {"print", "TYPE t\nx AS INT\nPRINT 1\nEND TYPE\n", "prog.bas(4) ERROR - TYPE t can hold only declarations\n"},
    {"for", "TYPE t\nFOR i = 1 TO 2\nNEXT\nEND TYPE\n", "prog.bas(3) ERROR - TYPE t can hold only declarations\n"},
    {"while", "TYPE t\nWHILE 1\n", "prog.bas(3) ERROR - TYPE t can hold only declarations\n"},
    {"block if", "TYPE t\nIF 1 THEN\n", "prog.bas(3) ERROR - TYPE t can hold only declarations\n"},
    {"label", "TYPE t\nhere:\n", "prog.bas(3) ERROR - TYPE t can hold only declarations\n"},
    {"exit for", "FOR i = 1 TO 2\nTYPE t\nEXIT FOR\n", "prog.bas(4) ERROR - TYPE t can hold only declarations\n"},
    {"next keeps the block message", "FOR i = 1 TO 2\nTYPE t\nNEXT\n",
     "prog.bas(4): ERROR - Mismatched END/NEXT statements \n                Found statement type\n"},
    {"declarations and lines that write nothing",
     "TYPE t\nx AS INT\n\n' note\nOPTION ESCAPE OFF\n@lib.bas 7\nDIM g AS INT\nINLINE int extra;\nOUTLINE int more;\n"
     "TYPE inner\ny AS INT\nEND TYPE\nEND TYPE\n",
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(TypeContents, Check, ::testing::ValuesIn(type_contents), case_name);

// A member can only be written on a variable of a user TYPE.
const CheckCase members[] = {
    {"on a double", "DIM f AS DOUBLE\nf.x = 1\n", "could not find member x\n"},
    {"on an array element", "DIM a[3] AS INT\nPRINT a[1].y\n", "could not find member y\n"},
    {"on a parameter", "SUB s(p AS INT)\np.z = 1\n", "could not find member z\n"},
    {"on a procedure as value", "FUNCTION cnt AS INT\ncnt = 1\nEND FUNCTION\nDIM y AS INT\ny = cnt.x\n",
     "could not find member x\n"},
    {"on a result variable", "FUNCTION f AS INT\nf.x = 1\n", "could not find member x\n"},
    {"on a TYPE variable", "TYPE pt\nx AS INT\nEND TYPE\nDIM p AS pt\np.x = 1\n", nullptr},
};
// Names of 16 characters and more are kept whole in messages; a TYPE's
// members are found among many.
const CheckCase long_names[] = {
    {"sixteen characters", "PRINT abcdefghijklmnop\n",
     "prog.bas(2) ERROR - Variable abcdefghijklmnop undefined in line 2\n"},
    {"seventeen characters", "PRINT abcdefghijklmnopq\n",
     "prog.bas(2) ERROR - Variable abcdefghijklmnopq undefined in line 2\n"},
    {"unknown member among sixteen",
     "TYPE t\nm1 AS INT\nm2 AS INT\nm3 AS INT\nm4 AS INT\nm5 AS INT\nm6 AS INT\nm7 AS INT\nm8 AS INT\n"
     "m9 AS INT\nm10 AS INT\nm11 AS INT\nm12 AS INT\nm13 AS INT\nm14 AS INT\nm15 AS INT\nm16 AS INT\nEND TYPE\n"
     "DIM v AS t\nv.m1 = v.m16 + v.m9\nv.m17 = 1\n",
     "could not find member m17\n"},
};
INSTANTIATE_TEST_SUITE_P(LongNames, Check, ::testing::ValuesIn(long_names), case_name);

// A name declares one thing in a scope. The program's variables share C's
// file scope with its procedures; a procedure's parameters and locals its
// body's.
const CheckCase declared_twice[] = {
    {"global", "DIM n AS INT\nDIM n AS DOUBLE\n", "prog.bas(3) ERROR - n is declared twice\n"},
    {"global by a member line", "DIM n AS INT\nn[3] AS CHAR\n", "prog.bas(3) ERROR - n is declared twice\n"},
    {"local", "SUB s\nDIM k AS DOUBLE\nDIM k AS INT\n", "prog.bas(4) ERROR - k is declared twice\n"},
    {"parameters", "SUB s(k AS DOUBLE, k AS INT)\n", "prog.bas(2) ERROR - k is declared twice\n"},
    {"local and parameter", "FUNCTION half(h AS INT) AS DOUBLE\nDIM h AS INT\n",
     "prog.bas(3) ERROR - h is declared twice\n"},
    {"type", "TYPE t\nx AS INT\nEND TYPE\nTYPE t\n", "prog.bas(5) ERROR - TYPE t is declared twice\n"},
    {"member", "TYPE t\nx AS INT\nx AS LONG\n", "prog.bas(4) ERROR - member x is declared twice in TYPE t\n"},
    {"variable, then procedure", "DIM tick AS INT\nSUB tick\n",
     "prog.bas(3) ERROR - tick names both a variable and a FUNCTION or SUB\n"},
    {"procedure, then variable", "SUB tick\nCLS\nEND SUB\nDIM tick AS INT\n",
     "prog.bas(5) ERROR - tick names both a variable and a FUNCTION or SUB\n"},
    {"called before, then variable", "tick\nDIM tick AS INT\n",
     "prog.bas(3) ERROR - tick names both a variable and a FUNCTION or SUB\n"},
    {"call of a procedure a local hides", "SUB tick\nCLS\nEND SUB\nSUB s\nDIM tick AS INT\ntick(1)\n",
     "prog.bas(6) ERROR - tick is a variable here and cannot be called\n"},
    {"call of a procedure a parameter hides", "SUB tick\nCLS\nEND SUB\nSUB s(tick AS INT)\nCALL tick\n",
     "prog.bas(6) ERROR - tick is a variable here and cannot be called\n"},
    {"one name in separate scopes",
     "DIM k AS INT\nSUB a(k AS DOUBLE)\nPRINT k\nEND SUB\nSUB b\nDIM k AS LONG\nk = 2\nEND SUB\n"
     "FUNCTION f(f2 AS INT) AS INT\nDIM k AS INT\nf = f2\nEND FUNCTION\nTYPE t\nk AS INT\nEND TYPE\n"
     "TYPE u\nk AS INT\nEND TYPE\nk:\nSUB c\nk:\nEND SUB\n",
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(DeclaredTwice, Check, ::testing::ValuesIn(declared_twice), case_name);

// The C file always defines onmessage, the runtime's message handler.
const CheckCase onmessage[] = {
    {"as a variable", "DIM onmessage[1] AS INT\n", "prog.bas(2) ERROR - onmessage names both a variable and a FUNCTION or SUB\n"},
    {"as a FUNCTION", "FUNCTION onmessage AS INT\n",
     "prog.bas(2) ERROR - onmessage must be SUB onmessage(cyid AS LONG, msgno AS INT, buffer[] AS CHAR)\n"},
    {"with other parameters", "SUB OnMessage(a AS INT)\n",
     "prog.bas(2) ERROR - onmessage must be SUB onmessage(cyid AS LONG, msgno AS INT, buffer[] AS CHAR)\n"},
    {"called before its definition", "onmessage(1, 2, \"x\")\n", "prog.bas(1) ERROR - onmessage is called before its definition\n"},
    {"the handler, and a local of its name", "SUB onmessage(who AS LONG, number AS INT, data[] AS CHAR)\nPRINT data\nEND SUB\n"
                                           "SUB s\nDIM onmessage AS INT\nonmessage = 1\nEND SUB\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Onmessage, Check, ::testing::ValuesIn(onmessage), case_name);

INSTANTIATE_TEST_SUITE_P(Members, Check, ::testing::ValuesIn(members), case_name);

// C declares a procedure's locals at the top of its body: a DIM after the
// body used the global of that name would take over the earlier uses.
const CheckCase local_after_global[] = {
    {"expression", "DIM x AS INT\nSUB s\nx = 1\nDIM x AS LONG\n",
     "prog.bas(5) ERROR - local x is declared after this procedure used the global x\n"},
    {"for variable", "DIM i AS INT\nSUB s\nFOR i = 1 TO 2\nNEXT\nDIM i AS INT\n",
     "prog.bas(6) ERROR - local i is declared after this procedure used the global i\n"},
    {"own subscript", "DIM n AS INT\nSUB s\nDIM n[n] AS INT\n",
     "prog.bas(4) ERROR - local n is declared after this procedure used the global n\n"},
    {"member line", "DIM n AS INT\nSUB s\nPRINT n\nn AS INT\n",
     "prog.bas(5) ERROR - local n is declared after this procedure used the global n\n"},
    {"dim first", "DIM x AS INT\nSUB s\nDIM x AS LONG\nx = 1\nEND SUB\n", nullptr},
    {"another procedure", "DIM x AS INT\nSUB a\nx = 1\nEND SUB\nSUB b\nDIM x AS LONG\nx = 2\nEND SUB\n", nullptr},
    {"menu name is no use", "DIM x AS INT\nSUB s\nMENU x, \"a\"\nDIM x AS INT\nEND SUB\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(LocalAfterGlobal, Check, ::testing::ValuesIn(local_after_global), case_name);

// Names that C reserves, and main, cannot be declared.
const CheckCase reserved[] = {
    {"dim", "DIM auto AS INT\n", "prog.bas(2) ERROR - auto is a reserved word of C and cannot be declared\n"},
    {"member", "TYPE t\nunion AS INT\n", "prog.bas(3) ERROR - union is a reserved word of C and cannot be declared\n"},
    {"type", "TYPE struct\n", "prog.bas(2) ERROR - struct is a reserved word of C and cannot be declared\n"},
    {"function", "FUNCTION static AS INT\n",
     "prog.bas(2) ERROR - static is a reserved word of C and cannot be declared\n"},
    {"sub main", "SUB main\n", "prog.bas(2) ERROR - main is a reserved word of C and cannot be declared\n"},
    {"parameter", "SUB s(case AS INT)\n", "prog.bas(1) ERROR - case is a reserved word of C and cannot be declared\n"},
    {"for variable", "FOR default = 1 TO 2\n",
     "prog.bas(2) ERROR - default is a reserved word of C and cannot be declared\n"},
    {"label", "switch:\n", "prog.bas(2) ERROR - switch is a reserved word of C and cannot be declared\n"},
    {"near names", "DIM autos AS INT\nDIM mains AS INT\nDIM Short_ AS INT\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Reserved, Check, ::testing::ValuesIn(reserved), case_name);

// Names that the C text itself uses for what it calls and declares.
const CheckCase names_of_the_c_text[] = {
    {"library function", "DIM strcpy AS INT\n",
     "prog.bas(2) ERROR - strcpy is a name of the C runtime and cannot be declared\n"},
    {"allocation", "SUB calloc\n", "prog.bas(2) ERROR - calloc is a name of the C runtime and cannot be declared\n"},
    {"fixed-point function", "FUNCTION fixed_multiply AS INT\n",
     "prog.bas(2) ERROR - fixed_multiply is a name of the C runtime and cannot be declared\n"},
    {"math function", "SUB s(fixed_sqrt AS INT)\n",
     "prog.bas(1) ERROR - fixed_sqrt is a name of the C runtime and cannot be declared\n"},
    {"the DOUBLE type", "DIM fixed[3] AS INT\n",
     "prog.bas(2) ERROR - fixed is a name of the C runtime and cannot be declared\n"},
    {"the decimals setting", "FOR krn_decimals = 1 TO 2\n",
     "prog.bas(2) ERROR - krn_decimals is a name of the C runtime and cannot be declared\n"},
    {"names C libraries have elsewhere",
     "DIM index AS INT\nDIM printf AS INT\nDIM y0 AS DOUBLE\nDIM fixeds AS INT\nDIM file_exists AS INT\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(NamesOfTheCText, Check, ::testing::ValuesIn(names_of_the_c_text), case_name);

// A whole number is an INT, a LONG past the INT's range, and no larger
// than a LONG holds.
const CheckCase whole_numbers[] = {
    {"too large", "PRINT 99999999999999999999\n", "prog.bas(1) ERROR - the number 99999999999999999999 is too large\n"},
    {"just too large", "PRINT 9223372036854775808\n", "prog.bas(1) ERROR - the number 9223372036854775808 is too large\n"},
    {"the largest, and leading zeros", "PRINT 9223372036854775807, 000000000000000000000000000001\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(WholeNumbers, Check, ::testing::ValuesIn(whole_numbers), case_name);

// A "#" name is a constant the runtime defines.
const CheckCase runtime_constants[] = {
    {"unknown", "SPRITE #MAX_SPRITES\n", "prog.bas(1) ERROR - #MAX_SPRITES is not a constant of the runtime\n"},
    {"lower case is upper-cased first", "PRINT #key_upp\n", "prog.bas(2) ERROR - #KEY_UPP is not a constant of the runtime\n"},
    {"known ones", "PRINT 0, #key_up, #ERR_RANGE, #Align_Left, #KRN_ERROR, #SPRITE_SIZE\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(RuntimeConstants, Check, ::testing::ValuesIn(runtime_constants), case_name);

// A math function takes single numbers (STRINGWIDTH and STRINGHEIGHT a
// string).
const CheckCase math_arguments[] = {
    {"string to sin", "DIM s[4] AS CHAR\nDIM f AS DOUBLE\nf = SIN(s)\n",
     "prog.bas(3) ERROR - the argument of SIN must be a single number\n"},
    {"literal to pow", "DIM f AS DOUBLE\nf = POW(2, \"x\")\n",
     "prog.bas(2) ERROR - the argument of POW must be a single number\n"},
    {"array to int", "DIM a[3] AS INT\nPRINT INT(a)\n", "prog.bas(2) ERROR - the argument of INT must be a single number\n"},
    {"record to abs", "TYPE pt\nx AS INT\nEND TYPE\nDIM p AS pt\nPRINT ABS(p)\n",
     "prog.bas(5) ERROR - the argument of ABS must be a single number\n"},
    {"number to stringwidth", "PRINT STRINGWIDTH(5)\n",
     "prog.bas(1) ERROR - the argument of STRINGWIDTH must be a string\n"},
    {"elements and members", "DIM a[3] AS INT\nDIM s[4] AS CHAR\nPRINT SIN(a[1]), ABS(s[0]), STRINGHEIGHT(\"ab\")\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(MathArguments, Check, ::testing::ValuesIn(math_arguments), case_name);

// A device call's arguments are what each position takes: a single number,
// a string, a string variable it writes into, an INT variable it is given
// the address of.
const CheckCase call_arguments[] = {
    {"string as a number", "DIM s[4] AS CHAR\nLINE 1, s, 2, 3\n", "prog.bas(3) ERROR - argument 2 of LINE must be a single number\n"},
    {"array as a number", "DIM a[3] AS INT\nWAIT a\n", "prog.bas(3) ERROR - argument 1 of WAIT must be a single number\n"},
    {"number as a string", "PRINT EXISTS(3)\n", "prog.bas(1) ERROR - argument 1 of EXISTS must be a string\n"},
    {"literal written into", "DIM s[9] AS CHAR\nTOKENIZE s, \" \", \"abc\"\n",
     "prog.bas(3) ERROR - argument 3 of TOKENIZE must be a string variable\n"},
    {"number written into", "DIM k AS INT\nRIGHT k, \"x\", 1\n", "prog.bas(3) ERROR - argument 1 of RIGHT must be a string variable\n"},
    {"tokenize target", "DIM s[9] AS CHAR\nDIM k AS INT\nTOKENIZE s, \" \", s, k\n",
     "prog.bas(4) ERROR - argument 4 of TOKENIZE must be a string variable\n"},
    {"nextfile name left out", "DIM n AS INT\nn = NEXTFILE()\n", "prog.bas(2) ERROR - argument 1 of NEXTFILE must name a variable\n"},
    {"filelist name left out", "DIM n AS INT\nn = FILELIST(n, 8, )\n",
     "prog.bas(2) ERROR - argument 3 of FILELIST must name a variable\n"},
    {"dialog name left out", "DIM k AS INT\nk = DIALOG(3, \"Go?\", , 0)\n",
     "prog.bas(2) ERROR - argument 3 of DIALOG must name a variable\n"},
    {"nextfile name undeclared", "DIM n AS INT\nn = NEXTFILE(name)\n", "prog.bas(2) ERROR - Variable name undefined in line 2\n"},
    {"3dget of a DOUBLE", "DIM x AS DOUBLE\nDIM y AS INT\n3DGET 1, x, y, y\n",
     "prog.bas(4) ERROR - argument 2 of 3DGET must be an INT variable\n"},
    {"3dget of an undeclared name", "DIM y AS INT\n3DGET 1, y, y, z\n", "prog.bas(3) ERROR - Variable z undefined in line 3\n"},
    {"sprite_get into a char", "DIM c AS CHAR\nDIM i AS INT\nSPRITE_GET 1, i, i, i, i, i, c\n",
     "prog.bas(4) ERROR - argument 7 of SPRITE_GET must be an INT variable\n"},
    {"what each position takes",
     "DIM s[9] AS CHAR\nDIM t[3, 9] AS CHAR\nDIM k AS INT\nDIM f AS DOUBLE\nLINE f, k, 1, 2.5\nMID t[1], s, f\n"
     "TOKENIZE \"a b\", \" \", s, t[0]\nk = NEXTFILE(s) + FILELIST(1, k, s) + DIALOG(1, s, s, 9) + DIALOG(1, \"x\")\n"
     "3DGET 1, k, k, k\nSPRITE_GET f, k, k, k, k, k, k\n",
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(CallArguments, Check, ::testing::ValuesIn(call_arguments), case_name);

// A call gives a procedure as many arguments as it has parameters, checked
// where the call is written once the definition is known.
const CheckCase argument_counts[] = {
    {"too few", "SUB b(p AS INT, q AS INT)\nEND SUB\nb(1)\n", "prog.bas(3) ERROR - SUB b takes 2 arguments, not 1\n"},
    {"too many", "FUNCTION f(p AS INT) AS INT\nEND FUNCTION\nPRINT f(1, 2)\n",
     "prog.bas(3) ERROR - FUNCTION f takes 1 argument, not 2\n"},
    {"as a value without arguments", "FUNCTION f(p AS INT) AS INT\nEND FUNCTION\nPRINT f\n",
     "prog.bas(4) ERROR - FUNCTION f takes 1 argument, not 0\n"},
    {"before the definition", "PRINT later(1)\nPRINT 2\nFUNCTION later AS INT\n",
     "prog.bas(1) ERROR - FUNCTION later takes 0 arguments, not 1\n"},
    {"recursion", "FUNCTION f(n AS INT) AS INT\nf = f(n - 1, 2)\n",
     "prog.bas(2) ERROR - FUNCTION f takes 1 argument, not 2\n"},
    {"right counts", "PRINT later(1, 2)\nFUNCTION later(a AS INT, b AS INT) AS INT\nlater = a + b\nEND FUNCTION\n"
                     "SUB none\nCLS\nEND SUB\nnone\nCALL none()\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(ArgumentCounts, Check, ::testing::ValuesIn(argument_counts), case_name);

// Each argument is what its parameter takes: a single number by value, a
// variable of the parameter's datatype BYREF, an array of its datatype to
// an array parameter; a SUB has no value.
const CheckCase call_argument_kinds[] = {
    {"byref given a call", "FUNCTION one AS LONG\none = 1\nEND FUNCTION\nSUB inc(BYREF n AS LONG)\nn = n + 1\nEND SUB\n"
                           "CALL inc(one)\n",
     "prog.bas(7) ERROR - argument 1 of inc is passed BYREF and must be a variable, an array element or a member\n"},
    {"byref given an expression", "DIM y AS LONG\nSUB twice(v AS LONG, BYREF n AS LONG)\nv = n\nEND SUB\n"
                                  "SUB run\nCALL twice(1, y)\nCALL twice(1, y + 1)\n",
     "prog.bas(7) ERROR - argument 2 of twice is passed BYREF and must be a variable, an array element or a member\n"},
    {"byref given a literal", "SUB inc(BYREF n AS LONG)\nn = n + 1\nEND SUB\nCALL inc(5)\n",
     "prog.bas(4) ERROR - argument 1 of inc is passed BYREF and must be a variable, an array element or a member\n"},
    {"byref given another datatype", "DIM f AS DOUBLE\nSUB inc(BYREF n AS INT)\nn = n + 1\nEND SUB\ninc(f)\n",
     "prog.bas(5) ERROR - argument 1 of inc is passed BYREF and must be a single INT\n"},
    {"byref before the definition", "DIM c AS CHAR\ninc(c)\nSUB inc(BYREF n AS LONG)\n",
     "prog.bas(2) ERROR - argument 1 of inc is passed BYREF and must be a single LONG\n"},
    {"value given a string", "DIM s[4] AS CHAR\nSUB display(n AS INT)\nPRINT n\nEND SUB\ndisplay(s)\n",
     "prog.bas(5) ERROR - argument 1 of display must be a single number\n"},
    {"value given a record", "TYPE pt\nx AS INT\nEND TYPE\nDIM p AS pt\nSUB display(n AS INT)\nPRINT n\nEND SUB\ndisplay(p)\n",
     "prog.bas(8) ERROR - argument 1 of display must be a single number\n"},
    {"array parameter given a number", "SUB greet(who[] AS CHAR)\nPRINT who\nEND SUB\ngreet(65)\n",
     "prog.bas(4) ERROR - argument 1 of greet must be an array of CHAR\n"},
    {"array parameter given another datatype", "DIM v[3] AS DOUBLE\nSUB total(a[] AS INT)\nPRINT a[0]\nEND SUB\ntotal(v)\n",
     "prog.bas(5) ERROR - argument 1 of total must be an array of INT\n"},
    {"array parameter given a whole 2-D array", "DIM m[2, 3] AS INT\nSUB total(a[] AS INT)\nPRINT a[0]\nEND SUB\ntotal(m)\n",
     "prog.bas(5) ERROR - argument 1 of total must be an array of INT\n"},
    {"value of a SUB", "SUB tick\nCLS\nEND SUB\nDIM k AS INT\nk = tick + 1\n", "prog.bas(6) ERROR - SUB tick has no value\n"},
    {"value of a SUB as an argument", "SUB tick\nCLS\nEND SUB\nSUB display(n AS INT)\nPRINT n\nEND SUB\ndisplay(tick)\n",
     "prog.bas(7) ERROR - SUB tick has no value\n"},
    {"value of a SUB defined later", "DIM k AS INT\nk = later(1)\nPRINT 2\nSUB later(n AS INT)\n",
     "prog.bas(2) ERROR - SUB later has no value\n"},
    {"what each parameter takes",
     "DIM s[9] AS CHAR\nDIM m[2, 9] AS CHAR\nDIM k AS INT\nDIM f AS DOUBLE\nDIM v[3] AS INT\n"
     "SUB every(a AS INT, BYREF b AS INT, t[] AS CHAR, w[] AS INT)\nb = a\nEND SUB\n"
     "every(f, k, s, v)\nevery(k + 1, v[2], m[1], v)\nevery(1.5, k, \"lit\", v)\nlater\nCALL later\nON k GOSUB later, later\n"
     "SUB later\nCLS\nEND SUB\n",
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(CallArgumentKinds, Check, ::testing::ValuesIn(call_argument_kinds), case_name);

// Each place of a statement takes what C can compute with: single numbers
// in arithmetic, conditions, loops, subscripts and sizes; strings and
// records set only from their own kind; nothing is set to a whole array.
const CheckCase value_kinds[] = {
    {"string in arithmetic", "DIM s[4] AS CHAR\nDIM k AS INT\nk = 1 + s\n",
     "prog.bas(4) ERROR - an operand of + must be a single number\n"},
    {"parenthesized string in arithmetic", "DIM s[4] AS CHAR\nDIM k AS INT\nk = (s) * 2\n",
     "prog.bas(4) ERROR - an operand of * must be a single number\n"},
    {"array in arithmetic", "DIM a[3] AS INT\nDIM k AS INT\nk = a - 1\n",
     "prog.bas(4) ERROR - an operand of - must be a single number\n"},
    {"record in a comparison", "TYPE pt\nx AS INT\nEND TYPE\nDIM p AS pt\nIF p = p THEN CLS\n",
     "prog.bas(6) ERROR - an operand of = must be a single number\n"},
    {"not of a string", "DIM s[4] AS CHAR\nDIM k AS INT\nk = NOT s\n",
     "prog.bas(4) ERROR - an operand of NOT must be a single number\n"},
    {"string condition", "DIM s[4] AS CHAR\nWHILE s\n", "prog.bas(3) ERROR - the condition of WHILE must be a single number\n"},
    {"record condition", "TYPE pt\nx AS INT\nEND TYPE\nDIM p AS pt\nIF p THEN\n",
     "prog.bas(6) ERROR - the condition of IF must be a single number\n"},
    {"string limit", "DIM s[4] AS CHAR\nFOR i = 1 TO s\n", "prog.bas(3) ERROR - the limit of FOR must be a single number\n"},
    {"string selector", "DIM s[4] AS CHAR\nON s GOTO a\na:\n", "prog.bas(3) ERROR - the selector of ON must be a single number\n"},
    {"gosub to a variable", "DIM k AS INT\nON k GOSUB k\n", "prog.bas(3) ERROR - target 1 of ON GOSUB must be a FUNCTION or SUB\n"},
    {"string subscript", "DIM s[4] AS CHAR\nDIM v[3] AS INT\nPRINT v[s]\n",
     "prog.bas(4) ERROR - a subscript of v must be a single number\n"},
    {"too many subscripts", "DIM v[3] AS INT\nPRINT v[1, 2]\n",
     "prog.bas(3) ERROR - v has 1 dimension and takes no more subscripts\n"},
    {"subscript on a single value", "DIM k AS INT\nk[1] = 2\n", "prog.bas(2) ERROR - k has 0 dimensions and takes no more subscripts\n"},
    {"subscript on a result", "FUNCTION f AS INT\nf[1] = 2\n", "prog.bas(2) ERROR - f has 0 dimensions and takes no more subscripts\n"},
    {"member of a whole array", "TYPE pt\nx AS INT\nEND TYPE\nDIM p[3] AS pt\np.x = 1\n",
     "prog.bas(5) ERROR - p is an array: a member needs an element of it\n"},
    {"string size", "DIM s[4] AS CHAR\nDIM v[s] AS INT\n", "prog.bas(3) ERROR - the size of v must be a single number\n"},
    {"DOUBLE constant size", "DIM v[2.5] AS INT\n", "prog.bas(2) ERROR - the size of v must be a whole number\n"},
    {"two dimensions from a variable", "DIM n AS INT\nDIM m[n, 2] AS INT\n",
     "prog.bas(3) ERROR - m needs constant sizes outside a FUNCTION or SUB\n"},
    {"constant size from TRUE", "DIM v[TRUE] AS INT\n", "prog.bas(2) ERROR - v needs constant sizes outside a FUNCTION or SUB\n"},
    {"member with two sizes from a variable", "DIM n AS INT\nTYPE t\nm[n, 2] AS INT\n",
     "prog.bas(4) ERROR - member m of a TYPE needs a constant size\n"},
    {"negative size", "DIM m[- 1, 10] AS CHAR\n", "prog.bas(2) ERROR - the size of m must not be negative\n"},
    {"size that int arithmetic makes negative", "DIM m[2147483647 * 2, 1] AS CHAR\n",
     "prog.bas(2) ERROR - the size of m must not be negative\n"},
    {"negative size from a constant", "TYPE t\nm[#KEY_UP - 300] AS CHAR\n", "prog.bas(3) ERROR - the size of m must not be negative\n"},
    {"sizes computed as C computes them", "DIM a[3 - 1, 2] AS CHAR\nDIM b[2147483647 * 2 + 4, 1] AS CHAR\nDIM c[\\A\\] AS INT\n"
     "DIM d[#KEY_ESC, WHITE + 1] AS INT\nDIM e[- 1 + 2] AS INT\n", nullptr},
    {"set a whole array", "DIM a[3] AS INT\nDIM b[3] AS INT\na = b\n",
     "prog.bas(4) ERROR - a is an array and cannot be set as a whole\n"},
    {"set a record from another TYPE", "TYPE pt\nx AS INT\nEND TYPE\nTYPE qt\nx AS INT\nEND TYPE\nDIM p AS pt\nDIM q AS qt\np = q\n",
     "prog.bas(10) ERROR - a record can only be set to a record of its TYPE\n"},
    {"set a record to a number", "TYPE pt\nx AS INT\nEND TYPE\nDIM p AS pt\np = 1\n",
     "prog.bas(6) ERROR - a record can only be set to a record of its TYPE\n"},
    {"set a number to a record", "TYPE pt\nx AS INT\nEND TYPE\nDIM p AS pt\nDIM k AS INT\nk = p\n",
     "prog.bas(7) ERROR - the value set by = must be a single number\n"},
    {"set a literal", "DIM k AS INT\n5 = k\n", "prog.bas(3) ERROR - the left side of = must be a variable, an element or a member\n"},
    {"set a constant", "WHITE = 1\n", "prog.bas(2) ERROR - the left side of = must be a variable, an element or a member\n"},
    {"set a function outside its body", "FUNCTION f AS INT\nf = 1\nEND FUNCTION\nf = 2\n",
     "prog.bas(5) ERROR - Cannot use function f as the target of an assignment\n"},
    {"set a SUB", "SUB tick\nCLS\nEND SUB\ntick = 2\n", "prog.bas(5) ERROR - SUB tick has no value\n"},
    {"menu of a DOUBLE", "DIM f AS DOUBLE\nMENU f, \"a\"\n", "prog.bas(3) ERROR - the variable of MENU must be an INT variable\n"},
    {"menu of an undeclared name", "MENU k, \"a\"\n", "prog.bas(2) ERROR - Variable k undefined in line 2\n"},
    {"menu item that is a number", "DIM k AS INT\nMENU k, \"a\", 2\n", "prog.bas(3) ERROR - item 2 of MENU must be a string\n"},
    {"sprint into a literal", "SPRINT \"x\", 1\n", "prog.bas(1): (level=0) ERROR - parse error, expecting `VAR'\n"},
    {"sprint into a number", "DIM k AS INT\nSPRINT k, 1\n", "prog.bas(3) ERROR - the target of SPRINT must be a string variable\n"},
    {"open with a number as name", "OPEN 5 FOR READ AS 1\n", "prog.bas(2) ERROR - the file name of OPEN must be a string\n"},
    {"put to a string file number", "DIM s[4] AS CHAR\nPUT s, , s\n", "prog.bas(3) ERROR - the file number of PUT must be a single number\n"},
    {"printxy at a string", "DIM s[4] AS CHAR\nPRINTXY s, 1, \"x\"\n", "prog.bas(3) ERROR - the x of PRINTXY must be a single number\n"},
    {"music of a number", "MUSIC BACKGROUND, 5\n", "prog.bas(2) ERROR - the tune of MUSIC must be a string\n"},
    {"what each place takes",
     "TYPE pt\nx AS INT\nname[8] AS CHAR\nEND TYPE\nDIM p AS pt\nDIM q AS pt\nDIM v[3] AS pt\nDIM k AS INT\nDIM f AS DOUBLE\n"
     "DIM m[2 + 1, 4] AS INT\nDIM s[4] AS CHAR\np = q\nv[1] = p\nv[k].x = v[2].x + 1\np.name = \"ab\"\nERROR = 0\n"
     "IF f THEN k = (k) * 2\nWHILE NOT k\nWEND\nMENU k, \"a\", s\nSPRINT s, k\nOPEN s FOR READ AS f\n"
     "PUT f, k, s\nMUSIC FOREGROUND, \"c\"\nPRINTXY f, k, s\nSUB proc(n AS INT)\nDIM w[n, n] AS INT\nEND SUB\n",
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(ValueKinds, Check, ::testing::ValuesIn(value_kinds), case_name);

// A GOTO jumps to a label of its own procedure, or of the main program.
const CheckCase labels[] = {
    {"nowhere", "GOTO away\n", "prog.bas(2) ERROR - label away is not defined in the main program\n"},
    {"in a procedure from main", "GOTO x\nSUB a\nx:\nEND SUB\n", "prog.bas(2) ERROR - label x is not defined in the main program\n"},
    {"in main from a procedure", "SUB a\nGOTO y\nEND SUB\ny:\n", "prog.bas(3) ERROR - label y is not defined in SUB a\n"},
    {"on goto", "FUNCTION f AS INT\nON f GOTO , there\nEND FUNCTION\n",
     "prog.bas(3) ERROR - label there is not defined in FUNCTION f\n"},
    {"twice", "x:\nGOTO x\nx:\n", "prog.bas(4) ERROR - label x is defined twice\n"},
    {"forward, backward and the same name in two places",
     "GOTO ahead\nback:\nahead:\nON 1 GOTO back, , ahead\nSUB a\nahead:\nGOTO ahead\nEND SUB\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Labels, Check, ::testing::ValuesIn(labels), case_name);

// Under OPTION C_STRINGS a literal is C text: it must be a C string.
const CheckCase c_strings[] = {
    {"last backslash", "OPTION C_STRINGS\nPRINT \"ab\\\"\n",
     "prog.bas(2) ERROR - the string \"ab\\\" is not valid C under OPTION C_STRINGS: it ends in a backslash, which would "
     "take its closing quote\n"},
    {"hex without digits", "OPTION C_STRINGS\nPRINT \"\\xg\"\n",
     "prog.bas(2) ERROR - the string \"\\xg\" is not valid C under OPTION C_STRINGS: \\x needs hexadecimal digits\n"},
    {"short universal name", "OPTION C_STRINGS\nPRINT \"\\u12\"\n",
     "prog.bas(2) ERROR - the string \"\\u12\" is not valid C under OPTION C_STRINGS: \\u needs 4 hexadecimal digits\n"},
    {"universal name of a basic character", "OPTION C_STRINGS\nPRINT \"\\u0041\"\n",
     "prog.bas(2) ERROR - the string \"\\u0041\" is not valid C under OPTION C_STRINGS: its universal character name is "
     "one C does not accept\n"},
    {"escapes C has", "OPTION C_STRINGS\nPRINT \"\\\\ \\n \\t \\x4a \\101 \\u00e9 \\U0001F600\"\n", nullptr},
    {"without the option", "PRINT \"ab\\\"\nPRINT \"\\xg\"\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(CStrings, Check, ::testing::ValuesIn(c_strings), case_name);

// A loop counts with one number.
const CheckCase loop_variables[] = {
    {"string", "DIM s[9] AS CHAR\nFOR s = 1 TO 2\n",
     "prog.bas(3) ERROR - FOR variable s is not a single number\n"},
    {"structure", "TYPE pt\nx AS INT\nEND TYPE\nDIM p AS pt\nFOR p = 1 TO 2\n",
     "prog.bas(6) ERROR - FOR variable p is not a single number\n"},
    {"array parameter", "SUB s(a[] AS INT)\nFOR a = 1 TO 2\n",
     "prog.bas(3) ERROR - FOR variable a is not a single number\n"},
    {"procedure", "SUB tick\nCLS\nEND SUB\nFOR tick = 1 TO 3\n",
     "prog.bas(5) ERROR - FOR variable tick is the name of a FUNCTION or SUB\n"},
    {"function's own result", "FUNCTION f AS INT\nFOR f = 1 TO 3\n",
     "prog.bas(3) ERROR - FOR variable f is the name of a FUNCTION or SUB\n"},
    {"char", "DIM c AS CHAR\nFOR c = 1 TO 2\nNEXT\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(LoopVariables, Check, ::testing::ValuesIn(loop_variables), case_name);

// strcpy and strcmp take a string on each side.
const CheckCase string_operands[] = {
    {"character", "DIM s[9] AS CHAR\ns = \\c\\\n",
     "prog.bas(3) ERROR - a string can only be compared with or set to a string\n"},
    {"number", "DIM s[9] AS CHAR\nIF s = 1 THEN CLS\n",
     "prog.bas(3) ERROR - a string can only be compared with or set to a string\n"},
    {"comparison", "DIM s[9] AS CHAR\nDIM t[9] AS CHAR\nDIM k AS INT\nk = s < t < s\n",
     "prog.bas(5) ERROR - a string can only be compared with or set to a string\n"},
    {"number compared with a string", "DIM s[9] AS CHAR\nDIM i AS INT\ni = i < s\n",
     "prog.bas(4) ERROR - a string can only be compared with or set to a string\n"},
    {"literal compared with a string", "DIM s[9] AS CHAR\nIF 65 = s THEN CLS\n",
     "prog.bas(3) ERROR - a string can only be compared with or set to a string\n"},
    {"char set to a string", "DIM c AS CHAR\nc = \"a\"\n",
     "prog.bas(3) ERROR - a string can only be compared with or set to a string\n"},
    {"int set to a string", "DIM n AS INT\nn = \"hello\"\n",
     "prog.bas(3) ERROR - a string can only be compared with or set to a string\n"},
    {"DOUBLE compared with a string", "DIM s[9] AS CHAR\nDIM f AS DOUBLE\nWHILE f <> s\n",
     "prog.bas(4) ERROR - a string can only be compared with or set to a string\n"},
    {"strings joined by AND", "DIM s[9] AS CHAR\nDIM k AS INT\nIF s < \"m\" AND k > 0 OR s >= \"x\" THEN CLS\n", nullptr},
    {"strings", "DIM s[9] AS CHAR\nDIM t[9] AS CHAR\ns = t\ns = (t)\ns = \"x\"\nIF s <> t THEN s = \"y\"\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(StringOperands, Check, ::testing::ValuesIn(string_operands), case_name);

// INPUT reads a whole array only into a string declared with its size.
const CheckCase input_arrays[] = {
    {"string parameter", "SUB ask(a[] AS CHAR)\nINPUT a\n",
     "prog.bas(3) ERROR - lineno 3 : Cannot INPUT a whole array whose size is not declared here\n"},
    {"int array", "DIM v[4] AS INT\nINPUTXY 1, 2, v\n",
     "prog.bas(3) ERROR - lineno 3 : Cannot INPUTXY a whole array whose size is not declared here\n"},
    {"elements and strings", "DIM v[4] AS INT\nDIM s[8] AS CHAR\nSUB ask(a[] AS CHAR)\nINPUT a[1]\nEND SUB\n"
     "INPUT v[2]\nINPUT s\n", nullptr},
};
INSTANTIATE_TEST_SUITE_P(InputArrays, Check, ::testing::ValuesIn(input_arrays), case_name);

}  // namespace
}  // namespace bas2c
