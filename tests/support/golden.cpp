// The golden-case harness. Run with BAS2C_UPDATE_GOLDEN=1 to rewrite the
// expected files from the translator's output (then review the diff).
#include "support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "driver/driver.h"

namespace fs = std::filesystem;

namespace bas2c::testing {

// Walks each subsystem's cases tree recursively, and any folder that holds an input.bas becomes a
// case, even one nested inside another case; a subsystem without a cases folder is skipped.
std::vector<fs::path> golden_cases() {
  std::vector<fs::path> cases;
  for (const char* sub : {"driver", "tree", "front", "gen"}) {
    fs::path root = fs::path(BAS2C_TEST_DIR) / sub / "cases";
    if (!fs::exists(root)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file() && e.path().filename() == "input.bas") cases.push_back(e.path().parent_path());
  }
  // Sorting keeps the order of the test instances and their names the same from run to run.
  std::sort(cases.begin(), cases.end());
  return cases;
}

// Skips past seven newlines, so for a text of exactly seven header lines the result is empty; with
// fewer than seven newlines pos becomes npos and the result is empty as well.
std::string strip_header(const std::string& c_text) {
  size_t pos = 0;
  for (int i = 0; i < 7 && pos != std::string::npos; i++) {
    pos = c_text.find('\n', pos);
    if (pos != std::string::npos) pos++;
  }
  return pos == std::string::npos ? std::string() : c_text.substr(pos);
}

// Built once, on the first call, and shared by expand_frame and compact_frame.
const std::vector<FramePart>& frame_parts() {
  static const std::vector<FramePart> parts = {
      {"@globals",
       "#include \"krnuser.h\"\n"
       "int _true=1;\nint _true_=1;\nint _false_=0;\nint _c_coords=0;\nint _n_sprites=32;\nint _n_3dsprites=8;\n"
       "int _n_rooms=8;\nint error=0;\nint _show_=1;\nint krn_decimals=2;\nint _escape_=1;\nint _help_=1;\n"
       "int _multitask_=1;\n"
       "void onmessage(long cyid, int msgno, char *buffer)\n{}\n"},
      {"@main",
       "main() {\nTRACE(\"Created by KRN Version 5b\");\n_init_krn();\n_escape_=1;\n_help_=1;\n_multitask_=1;\n"},
      {"@end", "_destroy_krn();\nreturn 0;\n}\n"},
  };
  return parts;
}

// A marker counts only when it is the whole line; its part's text already ends in a newline, so
// none is added after it.
std::string expand_frame(const std::string& expected) {
  std::string out;
  std::istringstream in(expected);
  std::string line;
  while (std::getline(in, line)) {
    auto part = std::find_if(frame_parts().begin(), frame_parts().end(),
                             [&](const FramePart& p) { return line == p.marker; });
    if (part != frame_parts().end())
      out += part->text;
    else
      out += line + (in.eof() ? "" : "\n");
  }
  return out;
}

std::string compact_frame(const std::string& c_text) {
  std::string out = c_text;
  for (const FramePart& p : frame_parts()) {
    // A match in the middle of a line is passed over and the search goes on one character later;
    // the first match at the start of a line is replaced, and the break keeps any later copies.
    for (size_t at = out.find(p.text); at != std::string::npos; at = out.find(p.text, at + 1)) {
      if (at == 0 || out[at - 1] == '\n') {
        out.replace(at, strlen(p.text), std::string(p.marker) + "\n");
        break;
      }
    }
  }
  return out;
}

// Reads at most seven lines and returns the first one that does not fit, prefixed with its line
// number.
std::string check_header(const std::string& c_text, const std::string& program_name) {
  std::istringstream in(c_text);
  std::vector<std::string> lines;
  std::string line;
  for (int i = 0; i < 7 && std::getline(in, line); i++) lines.push_back(line);
  if (lines.size() < 7) return "header has fewer than 7 lines";
  if (lines[0] != "/" + std::string(51, '*')) return "line 1: " + lines[0];
  if (lines[1] != "/* Program translated by krn Version 5b") return "line 2: " + lines[1];
  if (lines[2].rfind("/* ", 0) != 0) return "line 3: " + lines[2];
  if (lines[3].rfind("/* ", 0) != 0) return "line 4: " + lines[3];
  if (lines[4] != "/*") return "line 5: " + lines[4];
  // The date fields are checked only by their shape, and the captured program name must equal
  // program_name.
  static const std::regex date(
      "/\\* Program (.*) converted (Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} [ 1-3][0-9] "
      "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}");
  std::smatch m;
  if (!std::regex_match(lines[5], m, date) || m[1] != program_name) return "line 6: " + lines[5];
  if (lines[6] != "/" + std::string(52, '*') + "/") return "line 7: " + lines[6];
  return "";
}

namespace {

class Golden : public ::testing::TestWithParam<fs::path> {};

std::string optional_file(const fs::path& p) { return fs::exists(p) ? read_file(p) : std::string(); }

TEST_P(Golden, TranslatesAsExpected) {
  const fs::path dir = GetParam();
  Outcome got = translate_source(read_file(dir / "input.bas"), "prog.bas");
  std::string body = strip_header(got.c_text);

  // Any value of the variable turns this on, even "0", since only whether it is set is tested.
  if (getenv("BAS2C_UPDATE_GOLDEN")) {
    // Each empty result removes its file rather than writing an empty one, which matches the
    // defaults the checks below assume for an absent file.
    if (got.c_text.empty())
      fs::remove(dir / "expected.c");
    else
      write_file(dir / "expected.c", compact_frame(body));
    for (auto [name, text] : {std::pair{"expected.out", got.out}, std::pair{"expected.err", got.err}}) {
      if (text.empty())
        fs::remove(dir / name);
      else
        write_file(dir / name, text);
    }
    if (got.status == 0)
      fs::remove(dir / "status");
    else
      write_file(dir / "status", std::to_string(got.status) + "\n");
    // Returns before the comparisons, so a run that rewrites the files passes every case.
    return;
  }

  // std::stoi reads the leading number and ignores the trailing newline that the update mode
  // writes.
  int status = fs::exists(dir / "status") ? std::stoi(read_file(dir / "status")) : 0;
  EXPECT_EQ(got.status, status);
  EXPECT_EQ(got.out, optional_file(dir / "expected.out"));
  EXPECT_EQ(got.err, optional_file(dir / "expected.err"));
  if (fs::exists(dir / "expected.c")) {
    EXPECT_EQ(check_header(got.c_text, "prog.bas"), "");
    EXPECT_EQ(body, expand_frame(read_file(dir / "expected.c")));
  } else {
    EXPECT_EQ(got.c_text, "") << "no C text is expected";
  }
}

// GoogleTest accepts only letters, digits and underscores in a name, so "gen/cases/print-1"
// becomes "gen_cases_print_1".
std::string case_name(const ::testing::TestParamInfo<fs::path>& info) {
  std::string rel = fs::relative(info.param, BAS2C_TEST_DIR).string();
  for (char& c : rel)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return rel;
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(golden_cases()), case_name);

}  // namespace
}  // namespace bas2c::testing
