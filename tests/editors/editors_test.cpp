// The editor files made from the keyword table: every keyword is in both,
// in the group of its class, and Vim run headless highlights the example.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/shell.h"

namespace fs = std::filesystem;
using test_support::quoted;
using test_support::read_text;
using test_support::run;

namespace {

struct Keyword {
  std::string word;
  std::string cls;
};

const std::vector<Keyword> keywords = {
#define KEYWORD(word, token, cls) {word, #cls},
#include "front/keywords.def"
#undef KEYWORD
};

const fs::path editors = BAS2C_EDITORS_DIR;

// The Vim group of each word of the `syn keyword` lines.
std::map<std::string, std::string> vim_keywords() {
  std::map<std::string, std::string> group_of;
  std::istringstream in(read_text(editors / "vim" / "syntax" / "bas2c.vim"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string syn, keyword, group, word;
    if (!(words >> syn >> keyword >> group) || syn != "syn" || keyword != "keyword") continue;
    while (words >> word) group_of[word] = group;
  }
  return group_of;
}

// The scope of each word of the grammar's keyword alternations.
std::map<std::string, std::string> textmate_keywords() {
  std::map<std::string, std::string> scope_of;
  std::string grammar = read_text(editors / "vscode" / "syntaxes" / "bas2c.tmLanguage.json");
  static const std::regex rule("\\{\"name\": \"([a-z.0-9]+)\", \"match\": \"\\(\\?i\\)[^(]*\\(\\?<!\\[\\\\\\\\w\\]\\)\\(([^)]*)\\)");
  for (auto m = std::sregex_iterator(grammar.begin(), grammar.end(), rule); m != std::sregex_iterator(); ++m) {
    std::istringstream words((*m)[2].str());
    std::string word;
    while (std::getline(words, word, '|')) scope_of[word] = (*m)[1].str();
  }
  return scope_of;
}

TEST(EditorFiles, EveryKeywordIsInBothInTheGroupOfItsClass) {
  auto vim = vim_keywords();
  auto textmate = textmate_keywords();
  ASSERT_FALSE(vim.empty());
  ASSERT_FALSE(textmate.empty());
  std::map<std::string, std::string> vim_group_of_class, scope_of_class;
  for (const Keyword& k : keywords) {
    ASSERT_TRUE(vim.count(k.word)) << k.word << " is not in the Vim syntax file";
    ASSERT_TRUE(textmate.count(k.word)) << k.word << " is not in the TextMate grammar";
    // One group per class, and a different one for each class.
    vim_group_of_class.emplace(k.cls, vim[k.word]);
    scope_of_class.emplace(k.cls, textmate[k.word]);
    EXPECT_EQ(vim[k.word], vim_group_of_class[k.cls]) << k.word;
    EXPECT_EQ(textmate[k.word], scope_of_class[k.cls]) << k.word;
  }
  std::set<std::string> groups, scopes;
  for (auto& [cls, group] : vim_group_of_class) groups.insert(group);
  for (auto& [cls, scope] : scope_of_class) scopes.insert(scope);
  EXPECT_EQ(groups.size(), vim_group_of_class.size());
  EXPECT_EQ(scopes.size(), scope_of_class.size());
  // Nothing else is a keyword in either.
  EXPECT_EQ(vim.size(), keywords.size());
  EXPECT_EQ(textmate.size(), keywords.size());
}

TEST(EditorFiles, TheJsonFilesParse) {
  fs::path dir = test_support::make_temp_dir("bas2c-json");
  for (const char* file : {"package.json", "language-configuration.json", "syntaxes/bas2c.tmLanguage.json"}) {
    test_support::Ran r = run("python3 -m json.tool " + quoted((editors / "vscode" / file).string()), dir);
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
  }
  fs::remove_all(dir);
}

// The syntax groups Vim gives at (line, column) positions of a file, and
// the file type it detected, with the editor files first in its runtime path.
std::vector<std::string> vim_groups(const fs::path& file, const std::vector<std::pair<int, int>>& at) {
  fs::path dir = test_support::make_temp_dir("bas2c-vim");
  std::string list = "[&filetype";
  for (auto [line, col] : at) list += ", synIDattr(synID(" + std::to_string(line) + "," + std::to_string(col) + ",1),'name')";
  list += "]";
  std::string command = "vim -N -u NONE -i NONE -n -es --cmd " + quoted("set rtp^=" + (editors / "vim").string()) +
                        " -c 'filetype on' -c 'syntax on' -c " + quoted("edit " + file.string()) + " -c " +
                        quoted("call writefile(" + list + ", 'groups.txt')") + " -c 'qa!'";
  test_support::Ran r = run(command, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> groups;
  std::istringstream in(read_text(dir / "groups.txt"));
  for (std::string g; std::getline(in, g);) groups.push_back(g);
  fs::remove_all(dir);
  return groups;
}

TEST(EditorFiles, VimHighlightsTheExample) {
  // examples/hello.bas: 1 ' A small game...   4 OPTION SPRITES 4
  // 7   name[20] AS CHAR   32 INPUT "Your name? ", who   54 FOR x = 10 TO 150 STEP 10
  // 47 me.speed = 1.5 * me.points
  auto groups = vim_groups(fs::path(BAS2C_SOURCE_DIR) / "examples" / "hello.bas",
                           {{1, 1}, {4, 1}, {4, 8}, {4, 16}, {7, 16}, {32, 7}, {54, 1}, {47, 12}});
  std::vector<std::string> expected = {"bas2c",          "bas2cComment", "bas2cStatement", "bas2cDevice",
                                       "bas2cNumber",    "bas2cType",    "bas2cString",    "bas2cStatement",
                                       "bas2cNumber"};
  EXPECT_EQ(groups, expected);
}

TEST(EditorFiles, VimShowsInlineLinesAsCAndTheOtherForms) {
  fs::path dir = test_support::make_temp_dir("bas2c-vim-src");
  fs::path file = dir / "forms.bas";
  std::ofstream(file) << "PRINT \"a'b\", \\A\n"
                         "INLINE int x = 1;\n"
                         "@prog.bas 12\n"
                         "x = .5 AND NOT TRUE\n";
  auto groups = vim_groups(file, {{1, 9}, {1, 14}, {2, 1}, {2, 8}, {3, 1}, {3, 11}, {4, 5}, {4, 8}, {4, 12}, {4, 16}});
  std::vector<std::string> expected = {"bas2c",         "bas2cString",   "bas2cCharacter", "bas2cEmbed",
                                       "cType",         "bas2cLineMarker", "bas2cLineMarker", "bas2cNumber",
                                       "bas2cOperator", "bas2cOperator", "bas2cConstant"};
  EXPECT_EQ(groups, expected);
  fs::remove_all(dir);
}

}  // namespace
