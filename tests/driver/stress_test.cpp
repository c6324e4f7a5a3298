// Stress inputs: garbage, very long lines and tokens, deep nesting, very
// many procedures, line-end forms, bytes outside ASCII, NUL bytes and
// truncated or empty inputs. The inputs are generated here.
#include <gtest/gtest.h>
#include <malloc.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "driver/driver.h"
#include "support/golden.h"

namespace bas2c::testing {
namespace {

// A fixed date, so that two translations can be compared whole.
constexpr time_t kWhen = 1000000000;

Outcome translate(const std::string& source) { return translate_source(source, "prog.bas", kWhen); }

size_t count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) n++;
  return n;
}

std::string repeat(const std::string& piece, int times) {
  std::string s;
  s.reserve(piece.size() * times);
  for (int i = 0; i < times; i++) s += piece;
  return s;
}

// The end of the main function of a program without top-level statements.
const char kMainTail[] = "_multitask_=1;\n_destroy_krn();\nreturn 0;\n}\n";

void expect_token_too_long(const Outcome& got) {
  EXPECT_EQ(got.status, 2);
  EXPECT_EQ(got.c_text, "");
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(got.err, "prog.bas(1): fatal scanner error - token too long (16383 characters or more)\n");
}

TEST(Stress, BytesThatStartNoTokenAreSkipped) {
  // Control characters other than the line feed, the punctuation that
  // starts no token, and every byte above 127.
  std::string junk;
  for (int c = 1; c < 32; c++)
    if (c != '\n') junk += static_cast<char>(c);
  junk += "!$%&;?^`{|}~_";
  for (int c = 127; c < 256; c++) junk += static_cast<char>(c);
  Outcome got = translate(repeat(junk, 20));
  Outcome empty = translate("");
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(got.c_text, empty.c_text);
}

TEST(Stress, GarbageAfterASyntaxErrorIsNotRead) {
  std::mt19937 random(7);
  std::string garbage = ")";
  for (int i = 0; i < 100000; i++) garbage += static_cast<char>(random() & 0xff);
  Outcome got = translate(garbage);
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "prog.bas(1): (level=0) ERROR - parse error\n");
  EXPECT_EQ(got.c_text, "");
}

// Random bytes, and random mixes of the dialect's own pieces: whatever the
// input, a translation ends with C text and status 0, or with a message and
// status 1 or 2.
TEST(Stress, RandomInputGivesCOrAMessage) {
  static const std::string pieces[] = {
      "DIM ", "x", " AS ", "INT", "DOUBLE", "CHAR", "[", "]", "(", ")", ",", "=", "+", "*", "/", "<>",
      "\n", "\r\n", " ", "IF ", " THEN", "END IF", "ELSE", "FOR ", " TO ", "NEXT", "WHILE ", "WEND",
      "SUB ", "FUNCTION ", "END SUB", "END FUNCTION", "PRINT ", "\"s\"", "1", "2.5", "'c\n", "#", "@",
      "INLINE x\n", "TYPE ", "END TYPE", "GOTO ", ":", "EXIT ", "\\a\\", "\xe9", std::string(1, '\0')};
  std::mt19937 random(2024);
  for (int round = 0; round < 400; round++) {
    std::string source;
    int length = static_cast<int>(random() % 400);
    for (int i = 0; i < length; i++) {
      if (round % 2)
        source += static_cast<char>(random() & 0xff);
      else
        source += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    }
    Outcome got = translate(source);
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(got.status == 0 || got.status == 1 || got.status == 2) << got.status;
    if (got.status == 0) {
      EXPECT_NE(got.c_text, "");
      EXPECT_EQ(got.out + got.err, "");
    } else {
      EXPECT_NE(got.out + got.err, "");
    }
  }
}

TEST(Stress, LineOf100000CharactersOfShortTokens) {
  std::string sum = "1";
  while (sum.size() < 100000) sum += "+1";
  Outcome got = translate("DIM x AS INT\nx = " + sum + "\n");
  ASSERT_EQ(got.status, 0) << got.out << got.err;
  EXPECT_EQ(count(got.c_text, "\nx=" + sum + ";\n"), 1u);
}

TEST(Stress, StringLiteralOf100000CharactersIsTooLongAToken) {
  expect_token_too_long(translate("PRINT \"" + std::string(100000, 'a') + "\"\n"));
}

TEST(Stress, InlineLineOf20000CharactersIsTooLongAToken) {
  expect_token_too_long(translate("INLINE " + std::string(20000, 'a') + "\n"));
}

TEST(Stress, LongestTokensThatFit) {
  // 16382 characters is the longest token; a comment is one.
  Outcome got = translate("'" + std::string(16380, 'c') + "\nINLINE " + std::string(16374, 'i') + "\n");
  ASSERT_EQ(got.status, 0) << got.out << got.err;
  EXPECT_EQ(count(got.c_text, "/**/" + std::string(16374, 'i') + "\n"), 1u);
}

TEST(Stress, TenThousandNestedParenthesesOverflowTheParserStack) {
  Outcome got = translate("DIM x AS INT\nx = " + std::string(10000, '(') + "1" + std::string(10000, ')') + "\n");
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "prog.bas(2): (level=0) ERROR - parser stack overflow\n");
  EXPECT_EQ(got.c_text, "");
}

TEST(Stress, ThreeThousandNestedParenthesesTranslate) {
  std::string open(3000, '('), close(3000, ')');
  Outcome got = translate("DIM x AS INT\nx = " + open + "1" + close + "\n");
  ASSERT_EQ(got.status, 0) << got.out;
  EXPECT_EQ(count(got.c_text, "\nx=" + open + "1" + close + ";\n"), 1u);
}

TEST(Stress, ThreeHundredNestedBlocks) {
  std::string source = "DIM x AS INT\n";
  for (int i = 0; i < 100; i++) source += "IF x THEN\nWHILE x\nIF x THEN\nELSE\n";
  source += "x = 1\n";
  for (int i = 0; i < 100; i++) source += "END IF\nWEND\nEND IF\n";
  Outcome got = translate(source);
  ASSERT_EQ(got.status, 0) << got.out;
  EXPECT_EQ(count(got.c_text, "if (x)\n{\n"), 200u);
  EXPECT_EQ(count(got.c_text, "while(x) {\n_escape(0);\n"), 100u);
  EXPECT_EQ(count(got.c_text, "else {\n"), 100u);
  EXPECT_EQ(count(got.c_text, "else {\nx=1;\n}\n}\n}\n}\n"), 1u);
}

TEST(Stress, DeepestNestingOfBlocks) {
  std::string source = "DIM x AS INT\n" + repeat("WHILE x\n", 99999) + "x = 1\n" + repeat("WEND\n", 99999);
  Outcome got = translate(source);
  ASSERT_EQ(got.status, 0) << got.out;
  EXPECT_EQ(count(got.c_text, "while(x) {\n_escape(0);\n"), 99999u);
  EXPECT_EQ(count(got.c_text, "_escape(0);\nx=1;\n}\n}\n"), 1u);

  source = "DIM x AS INT\n" + repeat("WHILE x\n", 100001) + "x = 1\n" + repeat("WEND\n", 100001);
  got = translate(source);
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "prog.bas(100003) ERROR - more than 100000 blocks open at once\n");
  EXPECT_EQ(got.c_text, "");
}

// Runs the binary on `source` in a shell after `limits` (ulimit commands);
// returns its exit status and sets `c_text` to the file it wrote.
int run_limited(const std::string& limits, const std::string& source, std::string& c_text) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("bas2c_limited_" + std::to_string(getpid()));
  fs::create_directories(dir);
  write_file(dir / "deep.bas", source);
  std::string cmd = "cd '" + dir.string() + "' && (" + limits + " && exec '" BAS2C_BINARY
                    "' deep.bas deep.c) >out.txt 2>err.txt";
  int raw = std::system(cmd.c_str());
  c_text = read_file(dir / "deep.c");
  fs::remove_all(dir);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(Stress, DeepProgramsNeedNoDeepStack) {
  // Writing the C text walks the tree with a stack of its own: a small
  // C stack is enough at any depth.
  const std::string sum = "DIM x AS INT\nx = 1" + repeat("+1", 50000) + "\n";
  const std::string fors = "DIM x AS INT\n" + repeat("FOR i = 1 TO 2\n", 30000) + "x = 1\n" + repeat("NEXT\n", 30000);
  const std::string ifs = "DIM x AS INT\n" + repeat("IF x THEN\nELSE\n", 20000) + "x = 1\n" + repeat("END IF\n", 20000);
  for (const std::string* source : {&sum, &fors, &ifs}) {
    std::string c_text;
    EXPECT_EQ(run_limited("ulimit -s 512", *source, c_text), 0);
    EXPECT_EQ(strip_header(c_text), strip_header(translate(*source).c_text));
  }
}

#ifndef BAS2C_SANITIZED  // the sanitizers' shadow memory does not fit in 1 GiB
TEST(Stress, HugeProgramsUnderAnAddressSpaceLimit) {
  // 70,000 nested FORs translate in 1 GiB; an expression of 12 million
  // operands does not fit, and ends with a message and status 2.
  std::string c_text;
  const std::string fors = "DIM x AS INT\n" + repeat("FOR i = 1 TO 2\n", 70000) + "x = 1\n" + repeat("NEXT\n", 70000);
  EXPECT_EQ(run_limited("ulimit -v 1048576", fors, c_text), 0);
  EXPECT_EQ(count(c_text, "i+=_incr70000;\n}\n"), 1u);
  const std::string sum = "DIM x AS INT\nx = 1" + repeat("+1", 12000000) + "\n";
  EXPECT_EQ(run_limited("ulimit -v 1048576", sum, c_text), 2);
}
#endif

TEST(Stress, ThreeHundredNestedForLoops) {
  std::string source;
  for (int i = 1; i <= 300; i++) source += "FOR i" + std::to_string(i) + " = 1 TO 2\n";
  source += "CLS\n" + repeat("NEXT\n", 300);
  Outcome got = translate(source);
  ASSERT_EQ(got.status, 0) << got.out;
  EXPECT_EQ(count(got.c_text, "int _incr01 = 1;\n"), 1u);
  EXPECT_EQ(count(got.c_text, "int _incr99 = 1;\n"), 1u);
  EXPECT_EQ(count(got.c_text, "int _incr100 = 1;\n"), 1u);
  EXPECT_EQ(count(got.c_text, "int _incr300 = 1;\n"), 1u);
  EXPECT_EQ(count(got.c_text, "if (_incr300>0 && i300>2) break;\n_cls();\n_incr300=1;\ni300+=_incr300;\n}\n"), 1u);
  EXPECT_EQ(count(got.c_text, "int  i300;\n"), 1u);
}

// Heap memory that 16 translations of `source` leave allocated, after one
// more to warm up. Each runs on a thread of its own, whose allocation cache
// is given back when it ends; what stays is a few dozen bytes either way,
// so a leak of 64 bytes or more per translation shows above 1024.
long leaked_by(const std::string& source) {
  auto in_use = [] {
    struct mallinfo2 m = mallinfo2();
    return static_cast<long>(m.uordblks + m.hblkhd);
  };
  auto once = [&] { std::thread([&] { translate(source); }).join(); };
  once();
  long before = in_use();
  for (int i = 0; i < 16; i++) once();
  return in_use() - before;
}

TEST(Stress, TranslationsLeakNothing) {
  const std::string sources[] = {
      "DIM s[9] AS CHAR\nDIM f AS DOUBLE\nFOR i = 1 TO 3\nPRINT s, f * 2.5\nNEXT\nSUB t\nCLS\nEND SUB\n",
      "PRINT " + std::string(150, '(') + "\n",  // a syntax error
      "x = 1\n",                                 // an error of a rule action
      "EXIT SUB\n",                              // an error while writing
      "PRINT \"" + std::string(20000, 'a'),     // a scanner failure
      "FOR i = 1 TO 2\n",                       // a block left open
      repeat("SUB p\nCLS\nEND SUB\n", 2),      // defined twice
      "x = " + std::string(500, '(') + "1" + std::string(500, ')') + "\n",  // deep and fine
  };
  for (const std::string& source : sources) EXPECT_LT(leaked_by(source), 1024) << source.substr(0, 60);
}

TEST(Stress, SyntaxErrorInDeepNestingLeaksNothing) {
  // Past 196 open parentheses the parser's stacks are enlarged; a syntax
  // error or a stack overflow there must not leave them allocated.
  EXPECT_LT(leaked_by("PRINT " + std::string(197, '(') + "\n"), 1024);
  EXPECT_LT(leaked_by("PRINT " + std::string(10000, '(') + "\n"), 1024);
}

TEST(Stress, LineCountPastTheLargestMarkerNumber) {
  // A line marker may set the line to 2147483647, the int maximum; the line
  // ends after it must not overflow the counter into negative lines.
  Outcome got = translate("@a.b 2147483647\nCLS\nPRINT y\n");
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "a.b(2147483647) ERROR - Variable y undefined in line 2147483647\n");
}

TEST(Stress, HundredThousandProcedures) {
  std::string source;
  for (int i = 0; i < 100000; i++) source += "SUB p" + std::to_string(i) + "\nCLS\nEND SUB\n";
  source += "p99999\n";
  Outcome got = translate(source);
  ASSERT_EQ(got.status, 0) << got.out;
  EXPECT_EQ(count(got.c_text, "extern void p"), 100000u);
  EXPECT_EQ(count(got.c_text, "\nvoid p0()\n{\n_cls();\nreturn;\n}\n"), 1u);
  EXPECT_EQ(count(got.c_text, "\nextern void p99999();\n"), 1u);
  EXPECT_EQ(count(got.c_text, "\nvoid p99999()\n{\n_cls();\nreturn;\n}\nmain() {\n"), 1u);
  EXPECT_EQ(count(got.c_text, "\n_multitask_=1;\np99999();\n_destroy_krn();\n"), 1u);
}

TEST(Stress, CrLfLineEndsGiveTheSameCAsLf) {
  std::string lf =
      "' a comment\n"
      "DIM s[20] AS CHAR\n"
      "DIM x AS INT\n"
      "s = \"text\"   \n"
      "FOR x = 1 TO 3 ' counting\n"
      "PRINT s, x\n"
      "NEXT\n"
      "INLINE x++;\n"
      "OUTLINE int y;\n"
      "IF x THEN\n"
      "CLS\n"
      "END IF\n"
      "KEYCLICK ON\n";
  // Lines of every length around the reader's block size, so that some
  // carriage return falls on the last byte of a block.
  for (int i = 0; i < 40; i++) lf += "' " + std::string(8180 + i, '-') + "\nx = " + std::to_string(i) + "\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Outcome a = translate(lf), b = translate(crlf);
  ASSERT_EQ(a.status, 0) << a.out;
  EXPECT_EQ(b.status, 0) << b.out;
  EXPECT_EQ(b.c_text, a.c_text);
  EXPECT_EQ(count(a.c_text, "\n/**/x++;\n"), 1u);
  EXPECT_EQ(count(a.c_text, "\nx=39;\n"), 1u);
  // A carriage return not followed by a line feed starts no token.
  EXPECT_EQ(translate("DIM x AS INT\r\nx\r= 1\r\r\n").c_text, translate("DIM x AS INT\nx = 1\n").c_text);
}

TEST(Stress, BytesAboveAsciiInStringsInlineLinesAndComments) {
  const std::string latin1 = "caf\xe9 \xe0 \xff";
  const std::string utf8 = "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80";
  for (const std::string& text : {latin1, utf8}) {
    SCOPED_TRACE(text);
    Outcome got = translate("' " + text + "\nDIM s[40] AS CHAR ' " + text + "\ns = \"" + text + "\"\nINLINE /* " +
                            text + " */\nOUTLINE /* " + text + " */\n");
    ASSERT_EQ(got.status, 0) << got.out;
    EXPECT_EQ(count(got.c_text, "\nstrcpy(s,\"" + text + "\");\n"), 1u);
    EXPECT_EQ(count(got.c_text, "\n/**//* " + text + " */\n"), 2u);
  }
  // Outside strings, comments and INLINE lines such bytes are skipped.
  EXPECT_EQ(translate("DIM x AS INT\nx\xc3\xa9 = 1\xe9\n").c_text, translate("DIM x AS INT\nx = 1\n").c_text);
}

TEST(Stress, NulBytes) {
  using namespace std::string_literals;
  // Between tokens a NUL starts no token; inside a text-bearing token it is
  // left out of the text.
  Outcome got = translate("DIM s[9] AS CHAR\0\n\0CLS \0\ns = \"a\0b\"\nINLINE c\0d\n"s);
  ASSERT_EQ(got.status, 0) << got.out;
  EXPECT_EQ(count(got.c_text, "\n_cls();\nstrcpy(s,\"ab\");\n/**/cd\n"), 1u);
  EXPECT_EQ(got.c_text.find('\0'), std::string::npos);
  // A NUL ends a name.
  EXPECT_EQ(translate("DIM x AS INT\nx\0= 1\n"s).c_text, translate("DIM x AS INT\nx = 1\n").c_text);
  // A run of characters that make no token ends where a token would be
  // too long: an endless one (a device of zeros) cannot keep the scanner.
  Outcome few = translate(std::string(16382, '\0') + "CLS\n" + std::string(16382, '\0'));
  EXPECT_EQ(few.status, 0) << few.out;
  EXPECT_EQ(few.c_text, translate("CLS\n").c_text);
  for (const std::string& run : {std::string(16383, '\0'), std::string(20000, '\0'), "CLS\n" + std::string(16383, '\0'),
                                 [] {
                                   std::string pairs;
                                   for (int i = 0; i < 9000; i++) pairs += std::string("\0 ", 2);
                                   return pairs;
                                 }()}) {
    Outcome nuls = translate(run);
    EXPECT_EQ(nuls.status, 2);
    EXPECT_EQ(nuls.c_text, "");
    EXPECT_NE(nuls.err.find("characters or more in a row that make no token"), std::string::npos) << nuls.err;
  }
}

TEST(Stress, InputWithoutAFinalLineEnd) {
  Outcome keyclick = translate("CLS\nKEYCLICK OFF");
  ASSERT_EQ(keyclick.status, 0) << keyclick.out;
  EXPECT_EQ(count(keyclick.c_text, "\n_cls();\n_keyclick(0);\n_destroy_krn();\n"), 1u);

  // An INLINE or OUTLINE line runs to the end of the input, also as the
  // statement of a one-line IF.
  Outcome inline_line = translate("OUTLINE int n;\nIF 1 THEN INLINE n++;");
  ASSERT_EQ(inline_line.status, 0) << inline_line.out;
  EXPECT_EQ(count(inline_line.c_text, "\n/**/int n;\n"), 1u);
  EXPECT_EQ(count(inline_line.c_text, "\nif (1)\n{\n/**/n++;\n}\n;\n_destroy_krn();\n"), 1u);

  // Any other last line without a line end is a syntax error, with a note.
  Outcome cls = translate("CLS");
  EXPECT_EQ(cls.status, 1);
  EXPECT_EQ(cls.out, "prog.bas(1): (level=0) ERROR - parse error, expecting `COMMENT' or `'\\n''\n");
  EXPECT_EQ(cls.err,
            "prog.bas:1:4: error: expected the end of the line, not the end of the input\n 1 | CLS\n   |    ^\n"
            "bas2c: note: the last line of the input has no line end\n");
  EXPECT_EQ(cls.c_text, "");

  // A syntax error at the end of input that has a final line end has no note.
  Outcome open_if = translate("IF 1 THEN PRINT\n1 THEN\n");
  EXPECT_EQ(open_if.status, 1);
  EXPECT_EQ(open_if.err.find("no line end"), std::string::npos) << open_if.err;
}

TEST(Stress, EmptyInput) {
  for (const char* source : {"", "\n", "   \n\n", "' only a comment\n"}) {
    Outcome got = translate(source);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out + got.err, "");
    EXPECT_EQ(check_header(got.c_text, "prog.bas"), "");
    std::string body = strip_header(got.c_text);
    EXPECT_EQ(body.rfind("#include \"krnuser.h\"\n", 0), 0u);
    EXPECT_EQ(body.substr(body.size() - (sizeof kMainTail - 1)), kMainTail);
    EXPECT_EQ(count(body, "\nmain() {\nTRACE(\"Created by KRN Version 5b\");\n_init_krn();\n"
                          "_escape_=1;\n_help_=1;\n_multitask_=1;\n_destroy_krn();\n"), 1u);
  }
}

}  // namespace
}  // namespace bas2c::testing
