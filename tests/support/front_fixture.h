// A fixture for tests that build pieces of the tree by hand with the front
// end's builders and write them with the writers: a translation's state
// without a source, whose finished pieces go nowhere.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/front.h"
#include "gen/gen.h"

namespace bas2c::testing {

// Keeps the last piece of each sort; the nodes stay until the next piece.
class LastPieces : public UnitSink {
 public:
  void statement(NodeRef root, bool) override { statement_ = root; }
  void declaration(NodeRef root, bool) override { declaration_ = root; }
  void procedure(NodeRef root, bool) override { procedure_ = root; }
  NodeRef statement_ = 0, declaration_ = 0, procedure_ = 0;
};

class FrontTest : public ::testing::Test {
 protected:
  FrontTest() : front(ctx, tree, program, sink) {
    ctx.enter_file("prog.bas");
    start_program(front);
  }

  // A term that writes `text`.
  NodeRef node(const char* text) { return make_constant(front, text); }
  // A variable term of a name, as a resolved reference reads.
  NodeRef var(const char* name, int datatype, int dim = 0) {
    NodeRef t = make_term(front, kNameText | ctx.names.intern(name), datatype, 0, dim);
    TermView(tree, t).set_decl(D_VARIABLE | 1);
    return t;
  }
  uint32_t name(const char* text) { return ctx.names.intern(text); }

  // The C text of a node; on a generation error, the text before it, and
  // the error in `error`.
  std::string written(NodeRef n) {
    Gen g{ctx, tree, program};
    Buffer out;
    std::vector<size_t> escapes;
    error = GenError{};
    write_piece(g, n, Target{out, escapes}, error);
    return out.text();
  }
  // The diagnostic line of a node.
  std::string printed(NodeRef n) {
    ctx.diag.clear();
    print_node(ctx, tree, program, n);
    return ctx.diag;
  }
  // The message of the Failure that `f` throws.
  template <class F>
  std::string failure(F f) {
    try {
      f();
    } catch (const Failure& e) {
      EXPECT_EQ(e.status, 1);
      return e.message;
    }
    ADD_FAILURE() << "no failure";
    return "";
  }

  Context ctx;
  Tree tree;
  Program program;
  LastPieces sink;
  Front front;
  GenError error;  // of the last written()
};

}  // namespace bas2c::testing
