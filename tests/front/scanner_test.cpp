// The scanner: token forms and their priority, line counting, line markers,
// skipped characters, the token-length limit and the text operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include <set>

#include "driver/driver.h"
#include "front/front.h"
#include "grammar.hpp"

namespace bas2c {
namespace {

using namespace std::string_literals;

// Converting from a bare int lets a braced {T_PRINT} stand for a token with no text.
struct Tok {
  Tok(int c, std::string t = "") : code(c), text(std::move(t)) {}
  int code;
  std::string text;  // only for text-bearing tokens
};

// Only these codes carry text. show prints the text just for them, so a COMMENT's text is never
// compared.
bool has_text(int code) {
  switch (code) {
    case T_VAR: case T_LITERAL_INT: case T_LITERAL_DOUBLE: case T_LITERAL_STRING:
    case T_LITERAL_CHAR: case T_FILENAME: case T_INLINE: case T_OUTLINE:
      return true;
    default:
      return false;
  }
}

// Readable names for the tokens the tables use. Codes not listed fall to the default branch.
std::string token_name(int code) {
  switch (code) {
    case T_VAR: return "VAR";
    case T_LITERAL_INT: return "INT";
    case T_LITERAL_DOUBLE: return "DOUBLE";
    case T_LITERAL_STRING: return "STRING";
    case T_LITERAL_CHAR: return "CHARLIT";
    case T_FILENAME: return "FILENAME";
    case T_INLINE: return "INLINE";
    case T_OUTLINE: return "OUTLINE";
    case T_COMMENT: return "COMMENT";
    case T_NEQ: return "NEQ";
    case T_GE: return "GE";
    case T_LE: return "LE";
    case '\n': return "'\\n'";
    default:
      // Codes 1 to 255 are shown as the character itself. Keyword tokens and other codes print as
      // "#" and their number.
      if (code > 0 && code < 256) return "'"s + static_cast<char>(code) + "'";
      return "#" + std::to_string(code);
  }
}

// One token per line: "NAME" or "NAME<text>".
std::string show(const std::vector<Tok>& tokens) {
  // Comparing these strings rather than vectors makes a failing case print both token lists line
  // by line.
  std::string s;
  for (const Tok& t : tokens) {
    s += token_name(t.code);
    if (has_text(t.code)) s += "<" + t.text + ">";
    s += "\n";
  }
  return s;
}

// The tokens read and the context's line counter once input ends.
struct Scan {
  std::vector<Tok> tokens;
  int line;
};

// Reads tokens until next_token returns 0, the end of input. The 100000 cap ends the loop even if
// 0 never comes.
Scan scan(std::string_view text) {
  Context ctx;
  TextSource source(text);
  Scanner scanner(ctx, source);
  Scan r;
  for (int i = 0; i < 100000; i++) {
    int t = scanner.next_token();
    if (t == 0) break;
    // Names take their spelling from word(), other text-bearing tokens from text(), and all other
    // tokens store an empty text.
    std::string_view text = t == T_VAR ? scanner.word() : has_text(t) ? scanner.text() : "";
    r.tokens.push_back({t, std::string(text)});
  }
  // The line counter lives in the Context, not in the scanner, so it is read from ctx.
  r.line = ctx.line;
  return r;
}

// A named input with the tokens it must give. The line counter starts at 1 and gains one per line
// feed, so "PRINT x   \n  \n" ends at 3.
struct Case {
  const char* what;
  std::string source;
  std::vector<Tok> tokens;
  int line;  // the line counter after the whole input
};

// Shorthands for building the expected token lists.
const Tok NL{'\n'};
Tok var(const char* t) { return {T_VAR, t}; }
Tok integer(const char* t) { return {T_LITERAL_INT, t}; }
Tok dbl(const char* t) { return {T_LITERAL_DOUBLE, t}; }

// Traces worth reading: "13DROOM" gives 13 then the name DROOM, because a 3D keyword only begins a
// token. "1.5.3" gives 1.5 then .3, and "1." gives the integer 1 then '.'.
const std::vector<Case> cases = {
    {"keywords ignore case", "Print PRINT print pRiNt", {{T_PRINT}, {T_PRINT}, {T_PRINT}, {T_PRINT}}, 1},
    {"a name keeps its case", "MyVar", {var("MyVar")}, 1},
    {"renamed keywords", "BYVAL ByRef eof True FALSE",
     {{T_BY_VAL}, {T_BY_REF}, {T_BEOF}, {T_KRN_TRUE}, {T_KRN_FALSE}}, 1},
    {"3D keywords win over numbers", "3DROOMS 3drooms 3DROOMX 3D 3dRoom 13DROOM",
     {{T_D3ROOMS}, {T_D3ROOMS}, {T_D3ROOM}, var("X"), integer("3"), var("D"), {T_D3ROOM}, integer("13"),
      var("DROOM")},
     1},
    {"a keyword followed by a letter, digit or underscore is a name", "PRINTX LOG2X INLINEX LOG2 LOG10 PRINT_ CLS2",
     {var("PRINTX"), var("LOG2X"), var("INLINEX"), {T_LOG2}, {T_LOG10}, var("PRINT_"), var("CLS2")}, 1},
    {"a number ends before a letter", "10PRINT", {integer("10"), {T_PRINT}}, 1},
    {"MAIN and REM are names", "MAIN REM", {var("MAIN"), var("REM")}, 1},
    {"number forms", ".5 1. 1.5.3 0.000 007 1.5e3",
     {dbl(".5"), integer("1"), {'.'}, dbl("1.5"), dbl(".3"), dbl("0.000"), integer("007"), dbl("1.5"), var("e3")},
     1},
    {"string literal keeps its quotes; an apostrophe inside is text", "\"a'b \\n\" x",
     {{T_LITERAL_STRING, "\"a'b \\n\""}, var("x")}, 1},
    {"an unclosed string skips the quote only", "\"ab\nx\"", {var("ab"), NL, var("x")}, 2},
    {"char literal; lone backslashes are skipped", "\\A\\ \\\\B \\\n",
     {{T_LITERAL_CHAR, "A"}, var("B"), NL}, 2},
    {"a backslash is no character of a literal", "\\\\\\ x \\'\\", {var("x"), {T_LITERAL_CHAR, "'"}}, 1},
    {"a comment takes the rest of the line and its line feed", "x ' PRINT \"y\nz",
     {var("x"), {T_COMMENT}, var("z")}, 2},
    {"a comment at the end of input without a line feed is no comment", "x ' hi there",
     {var("x"), var("hi"), var("there")}, 1},
    {"blanks before a line feed belong to it", "PRINT x   \n  \n", {{T_PRINT}, var("x"), NL, NL}, 3},
    {"a tab is skipped, not a blank", "x\t \na\tb", {var("x"), NL, var("a"), var("b")}, 2},
    {"INLINE and OUTLINE lines", "INLINE int a;\ninline   x\nOUTLINE #define X 1\nINLINE \n",
     {{T_INLINE, "INLINE int a;\n"}, {T_INLINE, "inline   x\n"}, {T_OUTLINE, "OUTLINE #define X 1\n"},
      {T_INLINE, "INLINE \n"}},
     5},
    {"INLINE not followed by exactly one space is a name", "INLINE\tx\nINLINE\nOutline",
     {var("INLINE"), var("x"), NL, var("INLINE"), NL, var("Outline")}, 3},
    {"INLINE without a line feed runs to the end of input, as if one ended it", "INLINE x",
     {{T_INLINE, "INLINE x\n"}}, 1},
    {"so does OUTLINE", "OUTLINE ", {{T_OUTLINE, "OUTLINE \n"}}, 1},
    {"a comment without a line feed is no COMMENT", "'c d", {var("c"), var("d")}, 1},
    {"line marker at the beginning of a line", "@prog.bas 12\n@lib.bas\t7 'c\nx",
     {{T_FILENAME, "@prog.bas"}, integer("12"), NL, {T_FILENAME, "@lib.bas"}, integer("7"), {T_COMMENT},
      var("x")},
     3},
    {"marker names: either side of the dot may be empty, a second dot ends it", "@. 1\n@a.b.c 2\n",
     {{T_FILENAME, "@."}, integer("1"), NL, {T_FILENAME, "@a.b"}, {'.'}, var("c"), integer("2"), NL}, 3},
    {"marker without a dot is the at sign", "@abc 1\n", {{'@'}, var("abc"), integer("1"), NL}, 2},
    {"marker after a leading blank or tab is the at sign", " @a.b 1\n\t@a.b",
     {{'@'}, var("a"), {'.'}, var("b"), integer("1"), NL, {'@'}, var("a"), {'.'}, var("b")}, 2},
    {"the at sign in the middle of a line", "x @a.b", {var("x"), {'@'}, var("a"), {'.'}, var("b")}, 1},
    {"a marker after a comment line or an INLINE line", "'c\n@a.b 1\nINLINE x\n@c.d 2\n",
     {{T_COMMENT}, {T_FILENAME, "@a.b"}, integer("1"), NL, {T_INLINE, "INLINE x\n"}, {T_FILENAME, "@c.d"},
      integer("2"), NL},
     5},
    {"skipped characters", "_abc A$ a!%&;?^`{|}~b _ \xe9z",
     {var("abc"), var("A"), var("a"), var("b"), var("z")}, 1},
    {"operators", "x<>y x=<y x=>y >= <= < > = + - * / ( ) [ ] , # : .",
     {var("x"), {T_NEQ}, var("y"), var("x"), {'='}, {'<'}, var("y"), var("x"), {'='}, {'>'}, var("y"), {T_GE},
      {T_LE}, {'<'}, {'>'}, {'='}, {'+'}, {'-'}, {'*'}, {'/'}, {'('}, {')'}, {'['}, {']'}, {','}, {'#'}, {':'},
      {'.'}},
     1},
    {"ENDIF is one keyword, END IF two", "ENDIF END IF endif", {{T_ENDIF}, {T_END}, {T_IF}, {T_ENDIF}}, 1},
    {"NUL bytes are skipped and dropped from texts", "a\0b \"x\0y\" 'c\0d\nINLINE p\0q\n"s,
     {var("a"), var("b"), {T_LITERAL_STRING, "\"xy\""}, {T_COMMENT}, {T_INLINE, "INLINE pq\n"}}, 3},
    {"CR LF line ends", "PRINT x\r\ny  \r\n'c\r\nINLINE a\r\nq\rr\r",
     {{T_PRINT}, var("x"), NL, var("y"), NL, {T_COMMENT}, {T_INLINE, "INLINE a\n"}, var("q"), var("r")}, 5},
};

// Value-parameterised fixture over the cases table. With no name generator, instances are numbered
// by position.
class ScannerTable : public ::testing::TestWithParam<Case> {};

// Both the token list and the final line counter must match.
TEST_P(ScannerTable, GivesTheTokens) {
  const Case& c = GetParam();
  Scan got = scan(c.source);
  EXPECT_EQ(show(got.tokens), show(c.tokens)) << c.what;
  EXPECT_EQ(got.line, c.line) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Forms, ScannerTable, ::testing::ValuesIn(cases));

// Builds the keyword list from keywords.def with the same X-macro pattern. Each word is scanned
// upper-cased and as the table spells it, and both must give its token.
TEST(Scanner, EveryKeywordInAnyCase) {
  struct Keyword {
    const char* word;
    int token;
  };
  const Keyword keywords[] = {
#define KEYWORD(word, token, cls) {word, T_##token},
#include "front/keywords.def"
#undef KEYWORD
  };
  for (const Keyword& k : keywords) {
    std::string upper = k.word, lower = k.word;
    // toupper takes an unsigned char value, hence the casts.
    for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    Scan got = scan(upper + " " + lower + "\n");
    EXPECT_EQ(show(got.tokens), show({{k.token}, {k.token}, NL})) << k.word;
  }
}

// Every terminal of the grammar that is a word is some keyword's token,
// but for the tokens of names, literals and other texts, and those the
// scanner never gives.
TEST(Scanner, TheKeywordsCoverTheGrammarsWords) {
  // Terminals spelled as words that no keyword yields: name and literal tokens, text lines, the
  // two-character operators, and those the scanner never returns.
  const std::set<std::string> not_keywords = {"VAR", "LITERAL_CHAR", "LITERAL_INT", "LITERAL_LONG", "LITERAL_STRING",
                                              "LITERAL_DOUBLE", "COMMENT", "FILENAME", "INLINE", "OUTLINE", "NEQ",
                                              "LE", "GE", "NEG", "MAIN", "error"};
  std::set<int> tokens;
// Collects each keyword's token code; duplicates collapse in the set.
#define KEYWORD(word, token, cls) tokens.insert(T_##token);
#include "front/keywords.def"
#undef KEYWORD
  int words = 0;
  // A terminal counts as a word when its name is made only of capitals, digits and underscores.
  // Quoted character terminals such as '=' fail this and are skipped.
  for (int symbol = 0; symbol < terminal_count(); symbol++) {
    std::string name(terminal_name(symbol));
    bool word = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!word || not_keywords.count(name)) continue;
    words++;
    EXPECT_TRUE(tokens.count(terminal_token(symbol))) << name << " has no keyword";
  }
  // Each word is already found among the keyword tokens, so equal counts leave no keyword token
  // without a word terminal.
  EXPECT_EQ(static_cast<size_t>(words), tokens.size());
}

// Once input is exhausted, every further call keeps returning 0.
TEST(Scanner, EndOfInputRepeats) {
  Context ctx;
  TextSource source("x");
  Scanner s(ctx, source);
  EXPECT_EQ(s.next_token(), T_VAR);
  EXPECT_EQ(s.next_token(), 0);
  EXPECT_EQ(s.next_token(), 0);
}

TEST(Scanner, CrLfSplitAcrossReadBlocks) {
  // The source is read in blocks of 8192 bytes; here the CR is the last
  // byte of the first block and its LF the first of the second.
  std::string body(8192 - 1 - 7, 'a');
  // "INLINE " is 7 bytes and the body is 8192-1-7 = 8184, so the CR sits at offset 8191, the last
  // byte of the first block. Its LF is then the first byte of the second block.
  Scan got = scan("INLINE " + body + "\r\nx");
  EXPECT_EQ(show(got.tokens), show({{T_INLINE, "INLINE " + body + "\n"}, var("x")}));
  // The split CR LF still counts as one line end.
  EXPECT_EQ(got.line, 2);
}

// A token may grow to 16,382 characters; at 16,383 the scan fails.
Failure scan_failure(const std::string& text) {
  try {
    scan(text);
  } catch (const Failure& f) {
    return f;
  }
  return {0, ""};
}

// Each token form with a text of `n` characters.
struct LongToken {
  // form names the case in the trace, make builds a token text of exactly n characters, and code
  // is the token expected.
  const char* form;
  std::string (*make)(size_t n);
  int code;
};

// Each maker pads to exactly n. For example, "INLINE " is 7 characters and the line feed is 1, so
// the INLINE maker adds n-8 letters, and the string maker adds n-2 letters between its two quotes.
const LongToken long_tokens[] = {
    {"name", [](size_t n) { return std::string(n, 'v'); }, T_VAR},
    {"integer", [](size_t n) { return std::string(n, '7'); }, T_LITERAL_INT},
    {"decimal", [](size_t n) { return std::string(n - 2, '1') + ".5"; }, T_LITERAL_DOUBLE},
    {"string", [](size_t n) { return "\"" + std::string(n - 2, 's') + "\""; }, T_LITERAL_STRING},
    {"INLINE line", [](size_t n) { return "INLINE " + std::string(n - 8, 'i') + "\n"; }, T_INLINE},
    {"comment", [](size_t n) { return "'" + std::string(n - 2, 'c') + "\n"; }, T_COMMENT},
};

TEST(Scanner, TokenLengthLimit) {
  // 16,382 characters are the longest token; 16,383 fail with status 2.
  for (const LongToken& t : long_tokens) {
    SCOPED_TRACE(t.form);
    // The ASSERT guards the makers themselves, so a wrong length fails here rather than being
    // mistaken for a scanner limit.
    std::string longest = t.make(16382);
    ASSERT_EQ(longest.size(), 16382u);
    // The trailing blank and line feed end the token, so its length is exactly that of longest.
    Scan ok = scan(longest + " \n");
    ASSERT_FALSE(ok.tokens.empty());
    EXPECT_EQ(ok.tokens[0].code, t.code);
    // A COMMENT's text is not kept by scan, so only its code is checked.
    if (t.code != T_COMMENT) {
      EXPECT_EQ(ok.tokens[0].text, longest);
    }

    // One character more must fail with the message going to standard error.
    Failure f = scan_failure(t.make(16383) + " \n");
    EXPECT_EQ(f.status, 2);
    EXPECT_TRUE(f.to_stderr);
    EXPECT_EQ(f.message, "(1): fatal scanner error - token too long (16383 characters or more)\n");
  }
  // A string of 20002 characters, far past the limit, also fails with status 2.
  EXPECT_EQ(scan_failure("\"" + std::string(20000, 'x') + "\"\n").status, 2);
}

// Through the whole driver, a token that is too long leaves no C text and nothing on standard
// output. Only a line-feed-terminated message on standard error remains.
TEST(Scanner, TokenTooLongLeavesNoCText) {
  Outcome o = translate_source("PRINT \"" + std::string(20000, 'x') + "\"\n", "prog.bas");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.c_text, "");
  EXPECT_EQ(o.out, "");
  EXPECT_FALSE(o.err.empty());
  EXPECT_EQ(o.err.back(), '\n');
}

// With default options each backslash is doubled: the C text "a\nb\" becomes "a\\nb\\". The quotes
// stay as they are.
TEST(Scanner, PrepareStringLiteral) {
  Options opt;
  const char* text = "\"a\\nb\\\"";
  EXPECT_EQ(prepare_string_literal(opt, text), "\"a\\\\nb\\\\\"");
  // With c_strings set, the literal comes back unchanged.
  opt.c_strings = 1;
  EXPECT_EQ(prepare_string_literal(opt, text), text);
}

// Both convert only ASCII letters, in place. Bytes above 127, such as \xc9 and \xe9, keep their
// values, and the buffer is returned.
TEST(Scanner, LowerAndUpperName) {
  char a[] = "MyVar_1Z\xc9";
  EXPECT_STREQ(lower_name(a), "myvar_1z\xc9");
  char b[] = "ab_c9\xe9";
  EXPECT_STREQ(upper_name(b), "AB_C9\xe9");
}

// The marker's leading @ is dropped from the file name, and the number replaces the line counter.
TEST(Scanner, ApplyLineMarker) {
  Context ctx;
  ctx.enter_file("prog.bas");
  ctx.line = 3;
  apply_line_marker(ctx, "@lib.bas", "120");
  EXPECT_EQ(ctx.file_name, "lib.bas");
  EXPECT_EQ(ctx.line, 120);

  // The line counter stops at the largest int.
  apply_line_marker(ctx, "@a.b", "99999999999");
  EXPECT_EQ(ctx.line, 2147483647);
  TextSource source("\n\n");
  Scanner s(ctx, source);
  EXPECT_EQ(s.next_token(), '\n');
  EXPECT_EQ(s.next_token(), '\n');
  EXPECT_EQ(ctx.line, 2147483647);
}

}  // namespace
}  // namespace bas2c
