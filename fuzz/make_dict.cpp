// Writes the libFuzzer dictionary of the dialect (-dict=): every keyword of
// the scanner's table, every operator spelling of the operator table, and
// a few fragments that join them into statements.
//
//   make_dict OUTFILE
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace {

const char* const keywords[] = {
#define KEYWORD(word, token, cls) word,
#include "front/keywords.def"
#undef KEYWORD
};

const char* const operator_spellings[] = {
#define OP(enumerator, name, source, c_text, on_strings, binding) source,
#include "tree/ops.def"
#undef OP
};

// Pieces no table holds: punctuation the scanner reads itself, line ends,
// literals, and the two-word ends of blocks.
const char* const fragments[][2] = {
    {"open_paren", "("},     {"colon", ":"},          {"dot", "."},
    {"at", "@"},             {"nl", "\n"},
    {"crlf", "\r\n"},        {"tab", "\t"},
    {"quote", "\""},         {"comment", "' note\n"},
    {"string", "\"text\""},  {"char_literal", "\\A\\"},
    {"double_literal", "1.5"}, {"end_if", "END IF"},
    {"end_sub", "END SUB"},  {"end_function", "END FUNCTION"},
    {"end_type", "END TYPE"}, {"exit_for", "EXIT FOR"},
    {"exit_while", "EXIT WHILE"}, {"as_int", " AS INT"},
    {"as_double", " AS DOUBLE"}, {"as_char", " AS CHAR"},
    {"line_marker", "@prog.bas 12\n"}, {"hash_const", "#KEY_UP"},
};

// A dictionary value: printable characters as they are, the rest (and the
// quote and backslash) as \xNN.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\' || !std::isprint(c)) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string upper(std::string word) {
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_dict OUTFILE\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "# Keywords, operators and fragments of the dialect, for libFuzzer (-dict=).\n";
  for (const char* word : keywords) out << "kw_" << word << "=" << quoted(upper(word)) << "\n";
  std::set<std::string> seen;
  int n = 0;
  for (const char* spelling : operator_spellings) {
    std::string s = spelling;
    if (s.empty() || !seen.insert(s).second) continue;
    out << "op" << n++ << "=" << quoted(s) << "\n";
  }
  for (const auto& f : fragments) out << f[0] << "=" << quoted(f[1]) << "\n";
  out.close();
  if (!out) {
    std::cerr << "make_dict: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
