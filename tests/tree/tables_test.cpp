// The tables that a new construct is added to agree with one another, so
// that a forgotten step fails here rather than in a user's program: every
// kind written as a device call has its row in the calls table, every row
// of the calls table names such a kind, and every function the calls table
// writes is declared by the device header.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tree/tree.h"

namespace bas2c {
namespace {

// Kind number -> the name of its writer in gen/.
std::map<int, std::string> writers() {
  std::map<int, std::string> w;
#define KIND(e, name, writer) w[K_##e] = #writer;
#include "tree/kinds.def"
#undef KIND
  return w;
}

struct CallRow {
  const char* word;      // the BASIC word
  int kind;              // the kind of its nodes
  const char* function;  // the C function with its "("
};

const CallRow call_rows[] = {
#define CALL(e, word, cls, kind, function, ...) {word, K_##kind, function},
#include "tree/calls.def"
#undef CALL
};

TEST(Tables, EveryDeviceCallKindHasItsCallRow) {
  std::map<int, int> rows;
  for (const CallRow& row : call_rows) rows[row.kind]++;
  for (const auto& [kind, writer] : writers()) {
    if (writer == "write_call") {
      EXPECT_GE(rows[kind], 1) << "kind " << kind << " is written as a call";
    }
  }
  for (const CallRow& row : call_rows) EXPECT_EQ(writers()[row.kind], "write_call") << row.word;
}

TEST(Tables, EveryCalledFunctionIsDeclaredByTheDeviceHeader) {
  std::ifstream in(BAS2C_RUNTIME_INCLUDE_DIR "/krnuser.h");
  std::stringstream header;
  header << in.rdbuf();
  ASSERT_FALSE(header.str().empty());
  for (const CallRow& row : call_rows) {
    std::string name(row.function);
    if (name.empty()) continue;
    name.pop_back();  // the "("
    std::regex declared("[ *]" + name + "\\s*\\(");
    EXPECT_TRUE(std::regex_search(header.str(), declared)) << row.word << ": " << name << " is not declared";
  }
}

}  // namespace
}  // namespace bas2c
