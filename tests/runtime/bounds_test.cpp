// The bounds of strings: every write into a string keeps to the string's
// size, however the string is declared; dynamic arrays are remembered with
// their sizes; GET leaves a string with its end and SENDMESSAGE reads no
// more than its data holds.
#include <climits>
#include <cstdint>
#include <string>

#include "support.h"
#include "util.h"

namespace rt_test {
namespace {

class BoundsTest : public RuntimeTest {};

struct WriteKind {
  const char* what;
  int kind;
};

struct Shape {
  const char* what;
  void (*write)(int kind, const char* text, char out[4], char neighbour[8]);
  const char* neighbour;  // what lies next to the string, unchanged
};

// Each write is given "overflowing" (from its text, the keys, standard
// input, the listing or the file): the string of 4 keeps "ove" and the
// NUL, and what lies next to it keeps what it held.
TEST_F(BoundsTest, EveryWriteIntoAStringKeepsToItsSize) {
  const WriteKind kinds[] = {
      {"assignment", WRITE_ASSIGN}, {"MID", WRITE_MID},       {"RIGHT", WRITE_RIGHT},
      {"SPRINT", WRITE_SPRINT},     {"TOKENIZE", WRITE_TOKENIZE}, {"INPUT", WRITE_INPUT},
      {"DIALOG", WRITE_DIALOG},     {"NEXTFILE", WRITE_NEXTFILE}, {"FILELIST", WRITE_FILELIST},
      {"GET", WRITE_GET},
  };
  const Shape shapes[] = {
      {"an array", write_into_array, "-"},
      {"a record's member", write_into_member, "after"},
      {"a row of a two-dimensional array", write_into_row, "row"},
      {"a dynamic array", write_into_dynamic, "-"},
      {"a string parameter into a dynamic array", write_into_parameter, "-"},
  };
  write_text(dir / "overflowing", "overflowing");
  set("BAS2C_KEYS", "overflowing\\n\\n");  // typed into DIALOG, Enter for FILELIST
  for (const WriteKind& k : kinds) {
    for (const Shape& shape : shapes) {
      start();
      ASSERT_EQ(_open(FILE_READ, "overflowing", 1), 0);
      ASSERT_EQ(_findfile("*"), 1);
      feed_stdin("overflowing\n");
      char out[4], neighbour[8];
      ::testing::internal::CaptureStdout();
      shape.write(k.kind, "overflowing", out, neighbour);
      ::testing::internal::GetCapturedStdout();
      EXPECT_EQ(std::string(out, strnlen(out, sizeof out)), "ove") << k.what << " into " << shape.what;
      EXPECT_STREQ(neighbour, shape.neighbour) << k.what << " into " << shape.what;
    }
  }
}

TEST_F(BoundsTest, DynamicArraysAreRememberedWithTheirSizes) {
  char* d = static_cast<char*>(_krn_calloc(10, 1));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(krn_room(d, 0), 10u);
  EXPECT_EQ(krn_room(d + 4, 0), 6u);  // from the pointer to the end
  EXPECT_EQ(krn_room(d + 4, 3), 3u);  // a size the C text knows wins
  EXPECT_EQ(krn_dynamic_string(d), 10u);
  EXPECT_EQ(krn_dynamic_string(d + 1), 0u);  // not its start
  int* v = static_cast<int*>(_krn_calloc(3, sizeof(int)));
  EXPECT_EQ(krn_room(v, 0), 3 * sizeof(int));
  EXPECT_EQ(krn_dynamic_string(v), 0u);  // no CHAR array
  char outside[8];
  EXPECT_EQ(krn_room(outside, 0), 0u);  // not known
  char* empty = static_cast<char*>(_krn_calloc(0, 1));  // room for the end alone
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(krn_room(empty, 0), 1u);
  _krn_strcpy(empty, 0, "abc", 0);
  EXPECT_STREQ(empty, "");
  volatile size_t huge = SIZE_MAX / 2;  // not a constant the compiler checks
  EXPECT_EQ(_krn_calloc(huge, 4), nullptr);  // the size overflows
  free(d);
  free(v);
  free(empty);
}

TEST_F(BoundsTest, AssignmentAndLenKeepToTheSizesTheyAreGiven) {
  char small[4] = "xyz";
  EXPECT_EQ(_krn_strcpy(small, sizeof small, "overflowing", 0), small);
  EXPECT_STREQ(small, "ove");
  char same[8] = "abcdef";
  _krn_strcpy(same, sizeof same, same + 2, 0);  // overlapping
  EXPECT_STREQ(same, "cdef");
  const char no_end[4] = {'w', 'x', 'y', 'z'};
  EXPECT_EQ(_krn_len(no_end, sizeof no_end), 4);
  _krn_strcpy(same, sizeof same, no_end, sizeof no_end);
  EXPECT_STREQ(same, "wxyz");
  EXPECT_EQ(_krn_len("abc", 0), 3);
  EXPECT_EQ(_krn_len(nullptr, 0), 0);
  _krn_strcpy(nullptr, 4, "abc", 0);  // no target: nothing
}

TEST_F(BoundsTest, GetLeavesAStringWithItsEnd) {
  start();
  write_text(dir / "abc", "abc");
  ASSERT_EQ(_open(FILE_READ, "abc", 2), 0);
  char w[3];
  EXPECT_EQ(get_into_small(2, w), 3);  // all three bytes read ...
  EXPECT_EQ(std::string(w, 3), std::string("ab\0", 3));  // ... and the last made the end
  char* d = static_cast<char*>(_krn_calloc(2, 1));
  EXPECT_EQ(_krn_get(2, 0, d, 100, _KRN_CHAR_POINTER), 2);  // no more than the array holds
  EXPECT_EQ(std::string(d, 2), std::string("a\0", 2));
  int v[2] = {-1, -1};
  EXPECT_EQ(_krn_get(2, 0, v, sizeof v, 0), 3);  // not a string: as read, zeros past the end
  EXPECT_EQ(v[0], 'a' | 'b' << 8 | 'c' << 16);
  free(d);
}

TEST_F(BoundsTest, SendMessageReadsNoMoreThanItsDataHolds) {
  start();
  send_from_small(100000);  // a string of 16
  _wait(0);
  EXPECT_STREQ(last_buffer, "hello");
  _msg_send(1, 2, "hi there", 100);  // a size not known: the text
  _wait(0);
  EXPECT_STREQ(last_buffer, "hi there");
  send_from_small(3);
  _wait(0);
  EXPECT_STREQ(last_buffer, "hel");
}

}  // namespace
}  // namespace rt_test
