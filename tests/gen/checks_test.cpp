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
  } else {
    EXPECT_EQ(got.status, 0) << got.out;
    EXPECT_NE(got.c_text, "");
  }
  EXPECT_EQ(got.err, "");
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
