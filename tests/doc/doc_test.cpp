// The language reference, doc/language.md, checked against the tools so
// that none of its examples can go stale.
//
// Every ```basic block in it is a whole program marked `example=NAME`, and
// `status=N` when bas2c-run is to end with status N rather than 0. It is
// translated and run with bas2c-run in a fresh folder, as NAME.bas there
// (so that messages name it so), with its files in files/ and random
// numbers seeded 1. A block ```text stdin=NAME is its
// standard input, a block ```text keys=NAME its key script (the block's
// last line end is not a key), and a block ```text output=NAME the
// standard output it must give. Links to places in the reference must
// lead to an anchor (<a id="...">) or a heading, and the reference lists
// every constant of the runtime.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "doc/basic_run.h"

namespace fs = std::filesystem;

namespace {

const fs::path reference = fs::path(BAS2C_SOURCE_DIR) / "doc" / "language.md";

// A fenced block: ```language key=value ... then its lines up to ```.
struct Block {
  std::string language;                          // the first word of the info string
  std::map<std::string, std::string> attributes;  // the key=value words after it
  std::string text;                              // its lines, each with its line end
  int line = 0;                                  // the line of its opening fence
};

std::vector<Block> fenced_blocks(const std::string& markdown) {
  std::vector<Block> blocks;
  std::istringstream in(markdown);
  std::string line;
  Block* open = nullptr;
  for (int number = 1; std::getline(in, line); number++) {
    if (open) {
      if (line == "```")
        open = nullptr;
      else
        open->text += line + "\n";
      continue;
    }
    if (line.rfind("```", 0) != 0) continue;
    Block b;
    b.line = number;
    std::istringstream info(line.substr(3));
    info >> b.language;
    for (std::string word; info >> word;) {
      size_t eq = word.find('=');
      if (eq != std::string::npos) b.attributes[word.substr(0, eq)] = word.substr(eq + 1);
    }
    blocks.push_back(b);
    open = &blocks.back();
  }
  return blocks;
}

// One example program with what goes in and what must come out.
struct Example {
  std::string source;                 // the program
  int status = 0;                     // the exit status bas2c-run must give
  std::optional<std::string> output;  // the standard output it must give
  std::string input;                  // its standard input
  std::optional<std::string> keys;    // its key script
  int line = 0;                       // where it stands in the reference
};

struct Reference {
  std::map<std::string, Example> examples;
  std::vector<std::string> problems;  // blocks that break the rules above
};

Reference read_reference() {
  Reference ref;
  std::vector<Block> blocks = fenced_blocks(test_support::read_text(reference));
  auto problem = [&](const Block& b, const std::string& what) {
    ref.problems.push_back("line " + std::to_string(b.line) + ": " + what);
  };
  for (const Block& b : blocks) {
    if (b.language != "basic") continue;
    auto name = b.attributes.find("example");
    if (name == b.attributes.end() || name->second.empty()) {
      problem(b, "a BASIC block without example=NAME");
      continue;
    }
    Example& e = ref.examples[name->second];
    if (e.line) problem(b, "a second example named " + name->second);
    e.source = b.text;
    e.line = b.line;
    if (b.attributes.count("status")) e.status = std::stoi(b.attributes.at("status"));
  }
  for (const Block& b : blocks) {
    for (const char* role : {"output", "stdin", "keys"}) {
      auto name = b.attributes.find(role);
      if (name == b.attributes.end()) continue;
      auto e = ref.examples.find(name->second);
      if (e == ref.examples.end()) {
        problem(b, std::string(role) + " of no example: " + name->second);
        continue;
      }
      std::string text = b.text;
      if (std::string(role) == "output") e->second.output = text;
      if (std::string(role) == "stdin") e->second.input = text;
      if (std::string(role) == "keys") {
        if (!text.empty()) text.pop_back();
        e->second.keys = text;
      }
    }
  }
  return ref;
}

const Reference& the_reference() {
  static const Reference ref = read_reference();
  return ref;
}

std::vector<std::string> example_names() {
  std::vector<std::string> names;
  for (const auto& [name, example] : the_reference().examples) names.push_back(name);
  return names;
}

// The anchor GitHub gives a heading: lower case, blanks as hyphens, other
// punctuation left out.
std::string heading_anchor(const std::string& heading) {
  std::string anchor;
  for (unsigned char c : heading) {
    if (std::isalnum(c))
      anchor += static_cast<char>(std::tolower(c));
    else if (c == ' ' || c == '-')
      anchor += '-';
    else if (c == '_')
      anchor += '_';
  }
  return anchor;
}

TEST(Reference, EveryBasicBlockIsANamedExample) {
  const Reference& ref = the_reference();
  for (const std::string& p : ref.problems) ADD_FAILURE() << reference << " " << p;
  EXPECT_GE(ref.examples.size(), 40u) << "the reference has lost its examples";
}

TEST(Reference, ItsLinksLeadToAnAnchorOrAHeading) {
  const std::string text = test_support::read_text(reference);
  std::set<std::string> targets;
  const std::regex anchor(R"(<a id="([^"]+)\">)"), heading(R"((^|\n)#+ ([^\n]+))"), link(R"(\]\(#([^)]+)\))");
  for (std::sregex_iterator i(text.begin(), text.end(), anchor), end; i != end; ++i) targets.insert((*i)[1]);
  for (std::sregex_iterator i(text.begin(), text.end(), heading), end; i != end; ++i)
    targets.insert(heading_anchor((*i)[2]));
  int links = 0;
  for (std::sregex_iterator i(text.begin(), text.end(), link), end; i != end; ++i, links++)
    EXPECT_TRUE(targets.count((*i)[1])) << "a link to #" << (*i)[1] << " leads nowhere";
  EXPECT_GT(links, 0);
}

// The table of the runtime's constants lists each of them with its value,
// as "`#NAME` value".
TEST(Reference, ListsEveryConstantOfTheRuntime) {
  const std::string text = test_support::read_text(reference);
  const std::string table = test_support::read_text(fs::path(BAS2C_SOURCE_DIR) / "src" / "tree" / "constants.def");
  const std::regex constant(R"(\nCONSTANT\((\w+), (-?\d+)\))");
  int count = 0;
  for (std::sregex_iterator i(table.begin(), table.end(), constant), end; i != end; ++i, count++) {
    const std::string entry = "`#" + (*i)[1].str() + "` " + (*i)[2].str();
    EXPECT_NE(text.find(entry), std::string::npos) << "the reference does not list " << entry;
  }
  EXPECT_GT(count, 30);
}

class ReferenceExample : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceExample, RunsAsTheReferenceSays) {
  const Example& e = the_reference().examples.at(GetParam());
  fs::path dir = test_support::make_temp_dir("bas2c-doc");
  ASSERT_FALSE(dir.empty());
  test_support::write_text(dir / (GetParam() + ".bas"), e.source);
  doc_test::BasicRun run{GetParam() + ".bas", e.input, {}};
  if (e.keys) run.options = {"--keys", *e.keys};
  test_support::Ran r = doc_test::run_basic(run, dir);
  SCOPED_TRACE("the example at line " + std::to_string(e.line) + " of doc/language.md");
  EXPECT_EQ(r.status, e.status) << r.out << r.err;
  if (e.output) {
    EXPECT_EQ(r.out, *e.output) << r.err;
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Examples, ReferenceExample, ::testing::ValuesIn(example_names()),
                         [](const auto& info) { return doc_test::as_test_name(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReferenceExample);

}  // namespace
