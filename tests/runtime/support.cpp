/*
 * Provides the shared test fixture and helpers: a fresh temporary folder per test, clearing of the
 * runtime's BAS2C_ options, reading a PNG back as grey rows, and feeding standard input from a
 * file. SetUp sets the options and the runtime's globals before a test calls start(); TearDown
 * ends the run, points standard input back at /dev/null and removes the folder.
 */
#include "support.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rt_test {

fs::path make_temp_dir() {
  fs::path dir = test_support::make_temp_dir("bas2c-rt-test");
  if (dir.empty()) ADD_FAILURE() << "mkdtemp failed";
  return dir;
}

Image read_png(const fs::path& path) {
  Image image;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // On a read error libpng jumps back here with a nonzero value, which skips the reading and goes
  // straight to the cleanup.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_info(png, info);
    // Low-depth grey becomes one byte per pixel; for example, the 2-bit levels 0 to 3 read as 0,
    // 85, 170 and 255.
    png_set_expand_gray_1_2_4_to_8(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_GRAY);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (int y = 0; y < image.height; y++) {
      png_read_row(png, row.data(), nullptr);
      image.grey.emplace_back(row.begin(), row.begin() + image.width);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  fclose(f);
  return image;
}

void clear_options() {
  for (const char* name : {"BAS2C_KEYS", "BAS2C_KEYS_FILE", "BAS2C_FILES", "BAS2C_TRACE", "BAS2C_SCREEN",
                           "BAS2C_SCREEN_SIZE", "BAS2C_REAL_TIME", "BAS2C_SEED", "BAS2C_FONT", "BAS2C_WINDOW",
                           "BAS2C_SCALE", "BAS2C_FRAMES", "BAS2C_VIDEO", "BAS2C_RECORD", "BAS2C_REPLAY",
                           "BAS2C_VERIFY"})
    unsetenv(name);
}

void RuntimeTest::SetUp() {
  dir = make_temp_dir();
  clear_options();
  set("BAS2C_KEYS", "");
  set("BAS2C_FILES", dir.string());
  set("BAS2C_SEED", "1");
  // These globals outlive a run, so each test resets them.
  error = 0;
  _escape_ = 1;
  _c_coords = 0;
  krn_decimals = 2;
  messages_seen = 0;
  reply_once = 0;
}

void RuntimeTest::TearDown() {
  _destroy_krn();
  // A later test that reads standard input then gets end of file instead of the removed .stdin.
  if (!freopen("/dev/null", "r", stdin)) ADD_FAILURE() << "stdin not restored";
  std::error_code ec;
  // The error_code overload makes a failed removal pass silently instead of throwing.
  fs::remove_all(dir, ec);
  clear_options();
}

void RuntimeTest::set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

void RuntimeTest::start() { _init_krn(); }

void RuntimeTest::feed_stdin(const std::string& text) {
  const fs::path path = dir / ".stdin";  // hidden: no listing of the folder shows it
  write_text(path, text);
  if (!freopen(path.c_str(), "r", stdin)) ADD_FAILURE() << "cannot feed standard input";
}

}  // namespace rt_test
