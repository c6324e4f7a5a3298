// Strings: MID, RIGHT and TOKENIZE with their bounds, in plain calls and in
// the translator's shapes, and the size of text in the current font.
#include <climits>
#include <string>
#include <vector>

#include "support.h"
#include "util.h"

namespace rt_test {
namespace {

class StringsTest : public RuntimeTest {};

TEST_F(StringsTest, MidTakesFromAOneBasedStartAndStopsAtTheEnds) {
  struct Case {
    const char* src;
    int start, count;
    size_t dest_capacity;
    const char* result;
  };
  const Case cases[] = {
      {"abcdef", 1, -1, 0, "abcdef"},
      {"abcdef", 2, 3, 0, "bcd"},
      {"abcdef", 4, 10, 0, "def"},   // a count past the end stops there
      {"abcdef", 6, 1, 0, "f"},
      {"abcdef", 7, 2, 0, ""},
      {"abcdef", 100, -1, 0, ""},
      {"abcdef", 0, 2, 0, "ab"},     // a start below 1 counts as 1
      {"abcdef", -5, 2, 0, "ab"},
      {"abcdef", 3, 0, 0, ""},
      {"abcdef", 3, -7, 0, "cdef"},  // below 0: to the end
      {"abcdef", 1, -1, 4, "abc"},   // the target's size
      {"abcdef", 2, -1, 1, ""},
      {"", 1, -1, 0, ""},
  };
  for (const Case& c : cases) {
    char dest[16];
    memset(dest, '#', sizeof dest);
    _krn_mid(dest, c.dest_capacity, c.src, 0, c.start, c.count);
    EXPECT_STREQ(dest, c.result) << c.src << " " << c.start << " " << c.count << " " << c.dest_capacity;
  }
  const char no_nul[4] = {'w', 'x', 'y', 'z'};  // a full array: read no further than its size
  char dest[8];
  _krn_mid(dest, sizeof dest, no_nul, sizeof no_nul, 2, -1);
  EXPECT_STREQ(dest, "xyz");
  _krn_mid(nullptr, 0, "abc", 0, 1, 1);  // no target: nothing
  _krn_mid(dest, sizeof dest, nullptr, 0, 1, 1);
  EXPECT_STREQ(dest, "");
}

TEST_F(StringsTest, RightTakesTheLastCharacters) {
  struct Case {
    const char* src;
    int count;
    size_t dest_capacity;
    const char* result;
  };
  const Case cases[] = {
      {"abcdef", 2, 0, "ef"},
      {"abcdef", 6, 0, "abcdef"},
      {"abcdef", 10, 0, "abcdef"},
      {"abcdef", 0, 0, ""},
      {"abcdef", -1, 0, ""},
      {"abcdef", 4, 3, "cd"},  // the last four, cut to the target's size
      {"", 3, 0, ""},
  };
  for (const Case& c : cases) {
    char dest[16];
    memset(dest, '#', sizeof dest);
    _krn_right(dest, c.dest_capacity, c.src, 0, c.count);
    EXPECT_STREQ(dest, c.result) << c.src << " " << c.count << " " << c.dest_capacity;
  }
  const char no_nul[4] = {'w', 'x', 'y', 'z'};
  char dest[8];
  _krn_right(dest, sizeof dest, no_nul, sizeof no_nul, 3);
  EXPECT_STREQ(dest, "xyz");
}

TEST_F(StringsTest, TheTranslatorsShapesKnowTheSizeOfArrays) {
  char out[4], long_target[16];
  mid_into_small("abcdef", 2, -1, out);
  EXPECT_STREQ(out, "bcd");
  right_into_small("abcdef", 5, out);
  EXPECT_STREQ(out, "bcd");  // the last five, cut to three
  mid_through_pointer(long_target, "abcdefghij", 3, -1);
  EXPECT_STREQ(long_target, "cdefghij");  // a pointer's size is not known: all of it
  char same[10];
  mid_in_place(same, "abcdefgh");
  EXPECT_STREQ(same, "bcd");
  char first[10], second[10];
  tokenize_into_itself("ab,cd", first, second);
  EXPECT_STREQ(first, "ab");
  EXPECT_STREQ(second, "cd");
  char a[4], b[4];
  EXPECT_EQ(tokenize_into_small("abcdef gh", a, b), 2);
  EXPECT_STREQ(a, "abc");
  EXPECT_STREQ(b, "gh");
}

TEST_F(StringsTest, TokenizeGivesEachTargetTheNextWord) {
  struct Case {
    const char* text;
    const char* separators;
    int targets;
    std::vector<std::string> words;
    int found;
  };
  const Case cases[] = {
      {"a,b,c", ",", 3, {"a", "b", "c"}, 3},
      {"  one  two ", " ", 3, {"one", "two", ""}, 2},   // runs of separators are one
      {",,a,,b", ",", 2, {"a", "b"}, 2},
      {"a;b c", " ;", 2, {"a", "b"}, 2},                // more words than targets
      {"", ",", 2, {"", ""}, 0},
      {"abc", "", 2, {"abc", ""}, 1},
      {"x y", " ", 1, {"x"}, 1},
  };
  for (const Case& c : cases) {
    char t[3][8];
    memset(t, '#', sizeof t);
    int found = c.targets == 1   ? _tokenize(c.text, c.separators, t[0], static_cast<char*>(nullptr))
                : c.targets == 2 ? _tokenize(c.text, c.separators, t[0], t[1], static_cast<char*>(nullptr))
                                 : _tokenize(c.text, c.separators, t[0], t[1], t[2], static_cast<char*>(nullptr));
    EXPECT_EQ(found, c.found) << c.text;
    for (int i = 0; i < c.targets; i++) EXPECT_EQ(t[i], c.words[i]) << c.text << " target " << i;
  }
}

// DejaVu Sans Mono: the advance is 1233/2048 of the size, the ascender
// 1901/2048 and the descender 483/2048; a cell is the advance rounded, a
// line the ascender rounded up and the descender rounded up.
TEST_F(StringsTest, WidthAndHeightOfTextInTheCurrentFont) {
  start();
  struct Case {
    int font;
    const char* text;
    int width, height;
  };
  const Case cases[] = {
      {0, "abc", 15, 10},         // 8 pixels: cells of 5 by 10 (8 + 2)
      {0, "", 0, 10},
      {0, "ab\ncdef\ng", 20, 30},
      {0, "\xc3\xa9t\xc3\xa9", 15, 10},  // three characters in UTF-8
      {1, "abc", 18, 13},         // 10 pixels: 6 by 13 (10 + 3)
      {2, "abc", 24, 17},         // 13 pixels: 8 by 17 (13 + 4)
  };
  for (const Case& c : cases) {
    _font(c.font);
    EXPECT_EQ(_krn_stringwidth(c.text, 0), c.width) << c.font << " " << c.text;
    EXPECT_EQ(_krn_stringheight(c.text, 0), c.height) << c.font << " " << c.text;
  }
  _font(0);
  const char no_nul[3] = {'a', 'b', 'c'};
  EXPECT_EQ(_krn_stringwidth(no_nul, sizeof no_nul), 15);
  EXPECT_EQ(_krn_stringwidth(nullptr, 0), 0);
  error = 0;
  EXPECT_EQ(krn_int_product(INT_MAX, 5), INT_MAX);  // a size past the largest int saturates
  EXPECT_EQ(error, ERR_RANGE);
}

}  // namespace
}  // namespace rt_test
