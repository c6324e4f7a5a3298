// The example programs of examples/: each runs with bas2c-run as the README
// shows and gives the output worked out for it. Beside each NAME.bas,
// examples/tests/ holds:
//   NAME.out     its standard output (required)
//   NAME.stdin   its standard input (none: empty)
//   NAME.keys    its key script, given with --keys-file (none: no keys)
//   NAME.pixels  "x y COLOUR" lines: the screen it leaves (160 by 100) must
//                have those colours there ('#' starts a comment)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "doc/basic_run.h"
#include "runtime/support.h"

namespace fs = std::filesystem;

namespace {

const fs::path examples = fs::path(BAS2C_SOURCE_DIR) / "examples";
const fs::path expected = examples / "tests";

std::vector<std::string> example_names() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(examples))
    if (e.path().extension() == ".bas") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The grey level of each colour in the screen's PNG file.
int grey_of(const std::string& colour) {
  static const std::map<std::string, int> levels = {
      {"WHITE", 255}, {"LTGREY", 170}, {"DKGREY", 85}, {"BLACK", 0}};
  auto level = levels.find(colour);
  return level == levels.end() ? -1 : level->second;
}

void expect_pixels(const fs::path& screen, const fs::path& pixels) {
  rt_test::Image image = rt_test::read_png(screen);
  ASSERT_EQ(image.width, 160);
  ASSERT_EQ(image.height, 100);
  std::istringstream lines(test_support::read_text(pixels));
  int checked = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int x = -1, y = -1;
    std::string colour;
    fields >> x >> y >> colour;
    ASSERT_TRUE(x >= 0 && x < 160 && y >= 0 && y < 100 && grey_of(colour) >= 0) << "bad line: " << line;
    EXPECT_EQ(image.grey[y][x], grey_of(colour)) << "at " << x << ", " << y;
    checked++;
  }
  EXPECT_GT(checked, 0);
}

class Example : public ::testing::TestWithParam<std::string> {};

TEST_P(Example, GivesTheOutputWorkedOutForIt) {
  const std::string name = GetParam();
  const fs::path stem = expected / name;
  ASSERT_TRUE(fs::exists(stem.string() + ".out")) << "examples/tests/" << name << ".out is missing";
  doc_test::BasicRun run{examples / (name + ".bas"), "", {}};
  if (fs::exists(stem.string() + ".stdin")) run.input = test_support::read_text(stem.string() + ".stdin");
  if (fs::exists(stem.string() + ".keys")) run.options = {"--keys-file", stem.string() + ".keys"};
  const bool screen = fs::exists(stem.string() + ".pixels");
  if (screen) {
    run.options.push_back("--screen");
    run.options.push_back("screen.png");
  }
  fs::path dir = test_support::make_temp_dir("bas2c-example");
  ASSERT_FALSE(dir.empty());
  test_support::Ran r = doc_test::run_basic(run, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, test_support::read_text(stem.string() + ".out")) << r.err;
  if (screen) expect_pixels(dir / "screen.png", stem.string() + ".pixels");
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Programs, Example, ::testing::ValuesIn(example_names()),
                         [](const auto& info) { return doc_test::as_test_name(info.param); });

// Every file of examples/tests/ belongs to an example.
TEST(Examples, TheirTestFilesNameAnExample) {
  std::vector<std::string> names = example_names();
  for (const auto& e : fs::directory_iterator(expected)) {
    const std::string stem = e.path().stem().string();
    EXPECT_TRUE(std::find(names.begin(), names.end(), stem) != names.end()) << e.path();
  }
}

// The README lists each example with the command that runs it.
TEST(Examples, TheReadmeShowsHowToRunEach) {
  const std::string readme = test_support::read_text(fs::path(BAS2C_SOURCE_DIR) / "README.md");
  for (const std::string& name : example_names())
    EXPECT_NE(readme.find("build/bas2c-run examples/" + name + ".bas"), std::string::npos) << name;
}

// Every picture the README shows is in the repository, a PNG image.
TEST(Examples, TheReadmesPicturesAreInTheRepository) {
  const std::string readme = test_support::read_text(fs::path(BAS2C_SOURCE_DIR) / "README.md");
  const std::regex picture(R"(!\[[^\]]*\]\(([^)]+)\))");
  int pictures = 0;
  for (std::sregex_iterator i(readme.begin(), readme.end(), picture), end; i != end; ++i, pictures++)
    EXPECT_EQ(test_support::read_text(fs::path(BAS2C_SOURCE_DIR) / (*i)[1].str()).substr(0, 8), "\x89PNG\r\n\x1a\n")
        << (*i)[1];
  EXPECT_GT(pictures, 0);
}

}  // namespace
