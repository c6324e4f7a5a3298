// Writes the editor files of the dialect from the scanner's keyword table:
// a Vim syntax file and its file-type detection, and a TextMate grammar
// with the manifest of the VS Code extension around it (its code,
// editors/vscode/extension.js, starts the language server).
//
//   make_editors OUTDIR VERSION
//
// OUTDIR/vim/syntax/bas2c.vim, OUTDIR/vim/ftdetect/bas2c.vim,
// OUTDIR/vscode/package.json, OUTDIR/vscode/language-configuration.json,
// OUTDIR/vscode/syntaxes/bas2c.tmLanguage.json
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "front/keyword_class.h"

namespace fs = std::filesystem;

namespace {

using Class = bas2c::KeywordClass;
using bas2c::STATEMENT, bas2c::TYPE, bas2c::OPERATOR, bas2c::CONSTANT, bas2c::DEVICE;
// Generates the Vim syntax file, its file-type detection, the TextMate grammar and the VS Code
// manifest and language configuration as strings, from the keyword table compiled in below.
// Keywords are grouped by class through words_of. Each class gets its Vim group, link and TextMate
// scope from looks at the same class number. The TextMate rule embedded-c names its content
// meta.embedded.line.c, which the manifest's embeddedLanguages maps to C, so the two strings must
// be changed together. main hands each string to write, which makes the folders and ends the
// program with status 1 at the first file it cannot write.
constexpr int kClasses = bas2c::kKeywordClasses;

// One row of the scanner's keyword table: its spelling and the highlighting class it belongs to.
struct Keyword {
  const char* word;
  Class cls;
};

// Each KEYWORD entry of keywords.def becomes one row, in the file's order, with its token dropped;
// later loops keep that order.
const Keyword keywords[] = {
#define KEYWORD(word, token, cls) {word, cls},
#include "front/keywords.def"
#undef KEYWORD
};

// How each class is shown: its Vim group, the standard group it is linked
// to, and its TextMate scope.
struct Look {
  const char* vim_group;
  const char* vim_link;
  const char* scope;
};
// Indexed by class number (looks[c] for class c), so the rows must follow the numbering of
// KeywordClass.
const Look looks[kClasses] = {
    {"bas2cStatement", "Statement", "keyword.control.bas2c"},
    {"bas2cType", "Type", "storage.type.bas2c"},
    {"bas2cOperator", "Operator", "keyword.operator.word.bas2c"},
    {"bas2cConstant", "Boolean", "constant.language.bas2c"},
    {"bas2cDevice", "Function", "support.function.bas2c"},
};

// Scans the whole table for each call and keeps the table order; a class with no keyword gives an
// empty vector.
std::vector<std::string> words_of(Class c) {
  std::vector<std::string> words;
  for (const Keyword& k : keywords)
    if (k.cls == c) words.push_back(k.word);
  return words;
}

// Opens in binary mode so the texts keep their \n line ends on every platform. Missing folders are
// made first.
void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    std::cerr << "make_editors: cannot write " << path << "\n";
    std::exit(1);
  }
}

// ------------------------------------------------------------------- Vim

std::string vim_syntax() {
  std::string s =
      "\" Vim syntax file for the BASIC dialect that bas2c translates.\n"
      "\" Made by the build from the translator's keyword table.\n"
      "if exists('b:current_syntax')\n"
      "  finish\n"
      "endif\n"
      "\n"
      "syn case ignore\n"
      "syn iskeyword @,48-57,_\n"
      "\n";
  // Vim lists at most eight words per syn keyword line: 19 statement words give lines of 8, 8 and
  // 3, and a class with no words gives no line at all.
  for (int c = 0; c < kClasses; c++) {
    std::vector<std::string> words = words_of(static_cast<Class>(c));
    for (size_t i = 0; i < words.size(); i += 8) {
      s += std::string("syn keyword ") + looks[c].vim_group;
      for (size_t j = i; j < words.size() && j < i + 8; j++) s += " " + words[j];
      s += "\n";
    }
  }
  // syn include sets b:current_syntax for the C file, so it is unset to let this file set its own
  // at the end. syn case ignore is repeated because the included file may change the case setting.
  s +=
      "\n"
      "\" Numbers: digits, with a fraction or only one.\n"
      "syn match bas2cNumber \"\\<\\d\\+\\%(\\.\\d\\+\\)\\=\\>\"\n"
      "syn match bas2cNumber \"\\.\\d\\+\\>\"\n"
      "\" A string runs to the next double quote on its line; a character\n"
      "\" literal is a backslash and the character after it.\n"
      "syn region bas2cString start=+\"+ end=+\"+ oneline\n"
      "syn match bas2cCharacter \"\\\\.\"\n"
      "\" A comment runs from an apostrophe to the end of the line.\n"
      "syn match bas2cComment \"'.*$\" contains=@Spell\n"
      "\" A line marker: @file.ext and the line number, at a line's start.\n"
      "syn match bas2cLineMarker \"^@[^ \\t.]*\\.[^ \\t.]*\\%([ \\t]\\+\\d\\+\\)\\=\"\n"
      "\" INLINE and OUTLINE and one blank: the rest of the line is C.\n"
      "syn include @bas2cC syntax/c.vim\n"
      "unlet! b:current_syntax\n"
      "syn case ignore\n"
      "syn region bas2cEmbeddedC matchgroup=bas2cEmbed start=\"\\<\\%(inline\\|outline\\) \" end=\"$\" "
      "keepend contains=@bas2cC\n"
      "\n";
  // One highlight link per class, from the same looks rows that named the groups above.
  for (const Look& l : looks) s += std::string("hi def link ") + l.vim_group + " " + l.vim_link + "\n";
  s +=
      "hi def link bas2cNumber Number\n"
      "hi def link bas2cString String\n"
      "hi def link bas2cCharacter Character\n"
      "hi def link bas2cComment Comment\n"
      "hi def link bas2cLineMarker PreProc\n"
      "hi def link bas2cEmbed PreProc\n"
      "\n"
      "let b:current_syntax = 'bas2c'\n";
  return s;
}

std::string vim_ftdetect() {
  return "\" BASIC sources for bas2c.\n"
         "autocmd BufRead,BufNewFile *.bas set filetype=bas2c\n";
}

// -------------------------------------------------------------- TextMate

// A JSON string of the text.
std::string json(const std::string& text) {
  // Escapes only the quote and the backslash; every other byte, including control characters, is
  // copied as it is. For example the text a"b gives "a\"b".
  std::string s = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

// Joins the class's words with |, matched without regard to case and only where no word character
// stands before or after. Words PRINT and IF give (?i)(?<![\w])(PRINT|IF)(?![\w]). The words are
// put into the regular expression unescaped.
std::string word_pattern(Class c) {
  std::string alternatives;
  for (const std::string& w : words_of(c)) alternatives += (alternatives.empty() ? "" : "|") + w;
  return "(?i)(?<![\\w])(" + alternatives + ")(?![\\w])";
}

// The order of the top-level includes decides which rule wins when two match at the same place.
// embedded-c comes first, so a comment sign inside the C text of an INLINE line stays C.
std::string textmate_grammar() {
  std::string s =
      "{\n"
      "  \"name\": \"BASIC for bas2c\",\n"
      "  \"scopeName\": \"source.bas2c\",\n"
      "  \"fileTypes\": [\"bas\"],\n"
      "  \"patterns\": [\n"
      "    {\"include\": \"#embedded-c\"},\n"
      "    {\"include\": \"#comment\"},\n"
      "    {\"include\": \"#line-marker\"},\n"
      "    {\"include\": \"#string\"},\n"
      "    {\"include\": \"#character\"},\n"
      "    {\"include\": \"#number\"},\n"
      "    {\"include\": \"#keywords\"}\n"
      "  ],\n"
      "  \"repository\": {\n"
      "    \"embedded-c\": {\n"
      "      \"comment\": \"INLINE and OUTLINE and one blank: the rest of the line is C\",\n"
      "      \"begin\": " + json("(?i)(?<![\\w])(inline|outline) ") + ",\n"
      "      \"beginCaptures\": {\"1\": {\"name\": \"keyword.other.embedded.bas2c\"}},\n"
      "      \"end\": \"$\",\n"
      "      \"contentName\": \"meta.embedded.line.c\",\n"
      "      \"patterns\": [{\"include\": \"source.c\"}]\n"
      "    },\n"
      "    \"comment\": {\"name\": \"comment.line.apostrophe.bas2c\", \"match\": \"'.*$\"},\n"
      "    \"line-marker\": {\"name\": \"meta.preprocessor.line-marker.bas2c\", \"match\": " +
      json("^@[^\\s.]*\\.[^\\s.]*(?:[ \\t]+\\d+)?") + "},\n"
      "    \"string\": {\"name\": \"string.quoted.double.bas2c\", \"match\": " + json("\"[^\"\\n]*\"") + "},\n"
      "    \"character\": {\"name\": \"constant.character.bas2c\", \"match\": " + json("\\\\.") + "},\n"
      "    \"number\": {\"name\": \"constant.numeric.bas2c\", \"match\": " +
      json("(?<![\\w.])(\\d+(\\.\\d+)?|\\.\\d+)(?![\\w])") + "},\n"
      "    \"keywords\": {\n"
      "      \"patterns\": [\n";
  // One rule per class, each taking its scope from looks and its regular expression from
  // word_pattern.
  for (int c = 0; c < kClasses; c++) {
    s += "        {\"name\": " + json(looks[c].scope) + ", \"match\": " + json(word_pattern(static_cast<Class>(c))) +
         "}";
    // Every rule but the last is followed by a comma, as JSON allows no trailing comma.
    s += c + 1 < kClasses ? ",\n" : "\n";
  }
  s +=
      "      ]\n"
      "    }\n"
      "  }\n"
      "}\n";
  return s;
}

// A version as the editor's manifest takes it: three numbers (1.0 is 1.0.0).
std::string semantic_version(std::string version) {
  int dots = 0;
  for (char c : version) dots += c == '.';
  for (; dots < 2; dots++) version += ".0";
  return version;
}

// Only the version is taken from the command line. The language id bas2c, the scope name
// source.bas2c and the grammar path must match the grammar text and the paths main writes.
std::string vscode_package(const std::string& version) {
  return "{\n"
         "  \"name\": \"bas2c-basic\",\n"
         "  \"displayName\": \"BASIC for bas2c\",\n"
         "  \"description\": \"The BASIC dialect that bas2c translates to C: highlighting, and the language server "
         "bas2c-lsp\",\n"
         "  \"version\": " + json(semantic_version(version)) + ",\n"
         "  \"publisher\": \"bas2c\",\n"
         "  \"license\": \"MIT\",\n"
         "  \"engines\": {\"vscode\": \"^1.82.0\"},\n"
         "  \"categories\": [\"Programming Languages\"],\n"
         "  \"main\": \"./extension.js\",\n"
         "  \"activationEvents\": [\"onLanguage:bas2c\"],\n"
         "  \"dependencies\": {\"vscode-languageclient\": \"^9.0.1\"},\n"
         "  \"contributes\": {\n"
         "    \"commands\": [{\n"
         "      \"command\": \"bas2c.showCText\",\n"
         "      \"title\": \"Show the C text\",\n"
         "      \"category\": \"bas2c\"\n"
         "    }],\n"
         "    \"configuration\": {\n"
         "      \"title\": \"bas2c\",\n"
         "      \"properties\": {\n"
         "        \"bas2c.server.path\": {\n"
         "          \"type\": \"string\",\n"
         "          \"default\": \"bas2c-lsp\",\n"
         "          \"description\": \"The language server to start: bas2c-lsp on the PATH, or its path.\"\n"
         "        }\n"
         "      }\n"
         "    },\n"
         "    \"languages\": [{\n"
         "      \"id\": \"bas2c\",\n"
         "      \"aliases\": [\"BASIC (bas2c)\", \"bas2c\"],\n"
         "      \"extensions\": [\".bas\"],\n"
         "      \"configuration\": \"./language-configuration.json\"\n"
         "    }],\n"
         "    \"grammars\": [{\n"
         "      \"language\": \"bas2c\",\n"
         "      \"scopeName\": \"source.bas2c\",\n"
         "      \"path\": \"./syntaxes/bas2c.tmLanguage.json\",\n"
         "      \"embeddedLanguages\": {\"meta.embedded.line.c\": \"c\"}\n"
         "    }]\n"
         "  }\n"
         "}\n";
}

// The apostrophe as line comment matches the comment rule of both grammars. A quote is not closed
// automatically inside a string or a comment.
std::string vscode_language_configuration() {
  return "{\n"
         "  \"comments\": {\"lineComment\": \"'\"},\n"
         "  \"brackets\": [[\"(\", \")\"], [\"[\", \"]\"]],\n"
         "  \"autoClosingPairs\": [\n"
         "    {\"open\": \"(\", \"close\": \")\"},\n"
         "    {\"open\": \"[\", \"close\": \"]\"},\n"
         "    {\"open\": \"\\\"\", \"close\": \"\\\"\", \"notIn\": [\"string\", \"comment\"]}\n"
         "  ]\n"
         "}\n";
}

}  // namespace

// Status 2 for a wrong argument count. Status 1 comes from write, after which the files written
// before it stay on disk.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_editors OUTDIR VERSION\n";
    return 2;
  }
  // The five paths here must match the relative paths the manifest names (./syntaxes/...,
  // ./language-configuration.json).
  fs::path out = argv[1];
  write(out / "vim" / "syntax" / "bas2c.vim", vim_syntax());
  write(out / "vim" / "ftdetect" / "bas2c.vim", vim_ftdetect());
  write(out / "vscode" / "package.json", vscode_package(argv[2]));
  write(out / "vscode" / "language-configuration.json", vscode_language_configuration());
  write(out / "vscode" / "syntaxes" / "bas2c.tmLanguage.json", textmate_grammar());
  return 0;
}
