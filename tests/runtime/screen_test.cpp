// The screen and the device features: drawing into the four grey levels,
// the PNG file written at the end, text on the screen, sprites and the 3D
// room's state, and the trace of device calls.
#include <functional>
#include <string>
#include <vector>

#include "support.h"
#include "screen.h"
#include "util.h"

namespace rt_test {
namespace {

// A picture drawn by hand: '.' white, '+' light grey, '-' dark grey, '#'
// black; as grey levels.
std::vector<std::vector<int>> picture(const std::vector<std::string>& rows) {
  std::vector<std::vector<int>> grey;
  for (const std::string& r : rows) {
    std::vector<int> line;
    for (char c : r) line.push_back(c == '.' ? 255 : c == '+' ? 170 : c == '-' ? 85 : 0);
    grey.push_back(line);
  }
  return grey;
}

class ScreenTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    png_path = dir / "screen.png";
    set("BAS2C_SCREEN", png_path.string());
  }
  Image finish() {
    _destroy_krn();
    return read_png(png_path);
  }
  std::filesystem::path png_path;
};

TEST_F(ScreenTest, DrawingInTheFourGreyLevels) {
  set("BAS2C_SCREEN_SIZE", "12x8");
  start();
  _rectfill(1, 1, 3, 2);  // black ink at the start
  _ink(LTGREY);
  _point(11, 0);
  _line(0, 7, 4, 5);
  _ink(DKGREY);
  _rect(8, 6, 6, 3);      // corners in any order
  _ink(BLACK);
  _circle(9, 3, 2);
  _ink(99);               // out of range: the nearest colour, black
  _point(0, 0);
  _point(12, 0);          // x = width and y = height: just off the screen
  _point(0, 8);
  EXPECT_EQ(krn_screen_pixel(0, 12, 0), -1);
  Image image = finish();
  ASSERT_EQ(image.width, 12);
  ASSERT_EQ(image.height, 8);
  EXPECT_EQ(image.grey, picture({
                            "#..........+",
                            ".###....###.",
                            ".###...#...#",
                            "......-#-..#",
                            "......-#-..#",
                            "...++.-.###.",
                            ".++...---...",
                            "+...........",
                        }));
}

TEST_F(ScreenTest, ShapesOffTheScreenAreCutAndHugeOnesEndQuickly) {
  set("BAS2C_SCREEN_SIZE", "6x4");
  start();
  _line(-100, -100, 2000000000, 2000000000);  // the diagonal, cut
  _circle(3, 2, 2000000000);                   // nothing of it on the screen
  _circfill(-50, 2, 50);                       // one column at the left edge
  _rectfill(-5, 3, 1000000, 1000000);          // the bottom row
  _rect(-1000000000, -1000000000, 1000000000, 1000000000);  // all outside
  Image image = finish();
  EXPECT_EQ(image.grey, picture({
                            "#.....",
                            "##....",
                            "#.#...",
                            "######",
                        }));
}

TEST_F(ScreenTest, ClsPaperPagesAndPageCopy) {
  set("BAS2C_SCREEN_SIZE", "4x3");
  start();
  _paper(LTGREY);
  _cls();
  _page(1);        // drawing goes to page 1, which is not shown
  _paper(DKGREY);
  _cls();
  _point(0, 0);
  _page(9);        // no such page: still page 1
  EXPECT_EQ(error, ERR_ARGUMENT);
  _point(3, 2);
  _pagecopy(1, 0, 1, 1, 5, 5);  // the part from (1, 1) on, cut to the screen
  _pagecopy(7, 0, 0, 0, 4, 3);
  error = 0;
  _pagecopy(1, 4, 0, 0, 4, 3);  // no page 4: nothing copied
  EXPECT_EQ(error, ERR_ARGUMENT);
  EXPECT_EQ(krn_screen_pixel(1, 0, 0), BLACK);
  Image image = finish();
  EXPECT_EQ(image.grey, picture({
                            "++++",
                            "+---",
                            "+--#",
                        }));
}

TEST_F(ScreenTest, TextIsDrawnInItsCellAndPrintGoesOnInTheNextRow) {
  set("BAS2C_SCREEN_SIZE", "20x30");
  start();
  int cell_w = krn_cell_width(), line = krn_line_height();
  ::testing::internal::CaptureStdout();
  _print("%s", "MMMM");  // a row of 20 pixels holds four characters of 5
  _print("W");
  fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "MMMM\nW\n");
  Image image = finish();
  ASSERT_EQ(image.height, 30);
  auto ink_in = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; y++)
      for (int x = x1; x < x2; x++) n += image.grey[y][x] == 0;
    return n;
  };
  ASSERT_EQ(cell_w, 5);
  for (int c = 0; c < 4; c++) EXPECT_GT(ink_in(c * cell_w, 0, (c + 1) * cell_w, line), 0) << "M " << c;
  EXPECT_GT(ink_in(0, line, cell_w, 2 * line), 0);               // W
  EXPECT_EQ(ink_in(cell_w, line, 20, 30), 0);                    // nothing beside it
  EXPECT_EQ(ink_in(0, 2 * line, 20, 30), 0);                     // nor below
}

// Two ways to the same screen must give the same pixels: this checks where
// text goes without drawing the glyphs by hand. The screen of 10 by 20
// holds two rows of two characters (cells of 5 by 10).
TEST_F(ScreenTest, ConsoleRowsScrollingAndTextPositions) {
  struct Case {
    const char* what;
    std::function<void()> one, other;
  };
  const Case cases[] = {
      {"five lines: the last two remain",
       [] {
         for (int i = 0; i < 5; i++) _print("%d", i);
       },
       [] {
         _print("3");
         _print("4");
       }},
      {"a long line goes on in the next rows",
       [] { _print("abcdef"); },
       [] {
         _print("cd");
         _print("ef");
       }},
      {"a line end inside the text starts a row", [] { _print("a\nb"); },
       [] {
         _print("a");
         _print("b");
       }},
      {"PRINTXY in columns and rows with OPTION C_COORDS",
       [] {
         _c_coords = 1;
         _printxy(1, 1, "%s", "x");
         _c_coords = 0;
       },
       [] { _printxy(5, 10, "%s", "x"); }},
      {"INPUTXY shows the prompt and the answer there",
       [] { _printxy(0, 10, "%s", "? 7"); },
       [] {
         int n;
         _krn_inputxy_int(0, 10, &n, nullptr);
       }},
      {"CLS empties the screen and the console starts at the top",
       [] {
         _print("zz");
         _print("zz");
         _print("zz");
         _cls();
         _print("a");
       },
       [] { _print("a"); }},
  };
  set("BAS2C_SCREEN_SIZE", "10x20");
  for (const Case& c : cases) {
    Image images[2];
    for (int i = 0; i < 2; i++) {
      feed_stdin("7\n");
      start();
      ASSERT_EQ(krn_cell_width(), 5);
      ASSERT_EQ(krn_line_height(), 10);
      ::testing::internal::CaptureStdout();
      (i == 0 ? c.one : c.other)();
      fflush(stdout);
      ::testing::internal::GetCapturedStdout();
      images[i] = finish();
    }
    EXPECT_EQ(images[0].grey, images[1].grey) << c.what;
    int inked = 0;
    for (const auto& row : images[0].grey)
      for (int g : row) inked += g == 0;
    EXPECT_GT(inked, 0) << c.what;
  }
}

TEST_F(ScreenTest, WrapBreaksAtSpacesOrAnywhere) {
  set("BAS2C_SCREEN_SIZE", "40x40");
  start();
  struct Case {
    const char* text;
    int w, h, wrap, lines;
  };
  const Case cases[] = {
      {"aaa bbb ccc", 25, 40, WRAP_WORD, 3},  // five cells a line
      {"aaa bb ccc", 35, 40, WRAP_WORD, 2},   // seven cells: "aaa bb" and "ccc"
      {"abcdefghij", 25, 40, WRAP_CHAR, 2},
      {"abcdefghij", 25, 40, WRAP_WORD, 2},   // a word longer than the line is cut
      {"ab\ncd", 40, 40, WRAP_WORD, 2},
      {"", 40, 40, WRAP_WORD, 1},
      {"a b c d e f", 5, 10, WRAP_WORD, 6},   // lines below the box are counted, not drawn
  };
  for (const Case& c : cases) EXPECT_EQ(_wrap(c.text, 0, 0, c.w, c.h, ALIGN_LEFT, c.wrap), c.lines) << c.text;
}

TEST_F(ScreenTest, AScreenOfOnePixelTakesEverything) {
  set("BAS2C_SCREEN_SIZE", "1x1");
  start();
  ::testing::internal::CaptureStdout();
  for (int i = 0; i < 3; i++) _print("%s", "a line longer than the screen\nand another");
  _printxy(-5, -5, "x");
  _c_coords = 1;
  _printxy(2000000000, -2000000000, "x");
  fflush(stdout);
  ::testing::internal::GetCapturedStdout();
  // a box of no width holds one character a line: 4 + 5 + 2 + 4 lines
  EXPECT_EQ(_wrap("some words to wrap", -3, 0, 0, -5, ALIGN_CENTER, WRAP_WORD), 15);
  _circfill(0, 0, 5);
  Image image = finish();
  EXPECT_EQ(image.grey, picture({"#"}));
}

TEST_F(ScreenTest, TheScreenFileIsNotWrittenWithoutTheOption) {
  unsetenv("BAS2C_SCREEN");
  start();
  _rectfill(0, 0, 5, 5);
  _destroy_krn();
  EXPECT_FALSE(std::filesystem::exists(png_path));
}

using ScreenDeathTest = ScreenTest;

TEST_F(ScreenDeathTest, AScreenFileThatCannotBeWrittenEndsTheRunWithStatus2) {
  set("BAS2C_SCREEN", (dir / "no" / "such" / "folder.png").string());
  start();
  EXPECT_EXIT(_destroy_krn(), ::testing::ExitedWithCode(KRN_STATUS_SETUP), "cannot write the screen file");
  free(krn_opt.screen);  // this process's run ends without the file
  krn_opt.screen = nullptr;
}

TEST_F(RuntimeTest, SpritesAndThe3DRoomKeepTheirState) {
  start();  // OPTION SPRITES 4 and 8 3D sprites (program.c)
  int v[6];
  _sprite(1, "ball.spr");
  _move(1, 10, 20, 2, FLIP_X);
  _sprite_get(1, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  EXPECT_EQ(std::vector<int>(v, v + 6), (std::vector<int>{10, 20, SPRITE_SIZE, SPRITE_SIZE, 2, FLIP_X}));
  _sprite(2, "b");
  _move(2, 17, 27, 0, 0);
  EXPECT_EQ(_collision(1, 2), 1);  // 7 apart: the squares of 8 overlap
  _move(2, 18, 20, 0, 0);
  EXPECT_EQ(_collision(1, 2), 0);
  _sprite(2, nullptr);              // gone
  _move(2, 10, 20, 0, 0);
  EXPECT_EQ(_collision(1, 2), 0);
  error = 0;
  _sprite_get(5, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);  // past OPTION SPRITES 4
  EXPECT_EQ(std::vector<int>(v, v + 6), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(error, ERR_ARGUMENT);
  _sprite_get(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

  int x, y, z;
  _3d_sprite(2, 5);
  _3d_move(2, 10, 20, 0);
  _3d_rmove(2, 1, -2, 3);
  _3d_get(2, &x, &y, &z);
  EXPECT_EQ(std::vector<int>({x, y, z}), (std::vector<int>{11, 18, 3}));
  error = 0;
  _3d_rmove(2, 2147483647, 0, 0);  // stays at the largest int
  EXPECT_EQ(error, ERR_RANGE);
  _3d_get(2, &x, &y, &z);
  EXPECT_EQ(x, 2147483647);
  _3d_move(2, 3, 4, 0);
  EXPECT_EQ(_3d_collision(CAMERA, 2, 5), 1);  // the camera at 0, 0, 0: 5 apart
  EXPECT_EQ(_3d_collision(CAMERA, 2, 4), 0);
  EXPECT_EQ(_3d_collision(CAMERA, 3, 100), 0);  // 3 is not set
  EXPECT_EQ(_3d_collision(CAMERA, 9, 100), 0);  // past 8
}

// The table keeps the ten best scores, best first: an eleventh better
// than the last takes its place, one not better is not kept.
TEST_F(RuntimeTest, HighScoresKeepTheBestTen) {
  const std::filesystem::path trace = dir / "trace.txt";
  set("BAS2C_TRACE", trace.string());
  start();
  for (long score = 10; score <= 100; score += 10) _update_high_scores(score);
  _update_high_scores(55);  // the eleventh: 10 goes
  _update_high_scores(20);  // not better than the last, 20
  _show_high_scores();
  _destroy_krn();
  const std::string text = read_text(trace);
  EXPECT_NE(text.find("\n_show_high_scores() = 100, 90, 80, 70, 60, 55, 50, 40, 30, 20\n"), std::string::npos)
      << text;
}

TEST_F(RuntimeTest, TheTraceHasALinePerDeviceCall) {
  const std::filesystem::path trace = dir / "trace.txt";
  set("BAS2C_TRACE", trace.string());
  set("BAS2C_KEYS", "{DOWN}\\nAda\\n");
  TRACE("Created by %s", "bas2c");  // before the start, as in every translated program
  start();
  int v[6], choice = 0;
  char answer[8] = "";
  TRACE("x=%d f=%s", 3, fixed_print(98304, 2));
  _line(1, 2, 3, 4);
  _sprite(1, "ball.spr");
  _sprite(2, nullptr);
  _move(1, 10, 20, 0, 1);
  _sprite_get(1, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  _music(0, 1, "c4 \"e4\"");
  _menu(1000, 1000, &choice, "a", "b", static_cast<const char*>(nullptr));
  _krn_dialog(2, "Name?", answer, sizeof answer, 8);
  _update_high_scores(50);
  _update_high_scores(150);
  _show_high_scores();
  _msg_send(3, 4, "hi", 2);
  _wait(5);
  _wrap("ab", 0, 0, 50, 50, ALIGN_RIGHT, WRAP_WORD);
  _print("not a device call");
  _destroy_krn();
  EXPECT_EQ(read_text(trace),
            "TRACE(\"Created by bas2c\")\n"
            "TRACE(\"x=3 f=1.50\")\n"
            "_line(1, 2, 3, 4)\n"
            "_sprite(1, \"ball.spr\")\n"
            "_sprite(2, NULL)\n"
            "_move(1, 10, 20, 0, 1)\n"
            "_sprite_get(1) = 10, 20, 8, 8, 0, 1\n"
            "_music(0, 1, \"c4 \\\"e4\\\"\")\n"
            "_menu(1000, 1000, \"a\", \"b\") = 2\n"
            "_dialog(2, \"Name?\", 8) = 1, \"Ada\"\n"
            "_update_high_scores(50)\n"
            "_update_high_scores(150)\n"
            "_show_high_scores() = 150, 50\n"
            "_msg_send(3, 4, \"hi\", 2)\n"
            "onmessage(3, 4, \"hi\")\n"
            "_wait(5)\n"
            "_wrap(\"ab\", 0, 0, 50, 50, 2, 1) = 1\n");
}

}  // namespace
}  // namespace rt_test
