// How a whole expression is grouped: as C groups the operators it is
// written with (prefix NOT - + tightest, then * / MOD, + -, the relations,
// = <>, AND, OR; left to right within a level), whatever shape the
// grammar's precedence gave it. Shown fully parenthesised.
#include <gtest/gtest.h>

#include <string>

#include "front/front.h"

namespace bas2c {
namespace {

// Operators are shown as the source spells them (ops.def).
std::string shape(const Tree& tree, const Interner& names, NodeRef n) {
  const bnode& node = tree[n];
  if (node.kind == K_OP) {
    OperatorView op(tree, n);
    if (op.op() == OP_PAREN) return "[" + shape(tree, names, op.right()) + "]";
    std::string spelling = op_info[op.op()].source;
    if (!op.left()) return "(" + spelling + " " + shape(tree, names, op.right()) + ")";
    return "(" + shape(tree, names, op.left()) + " " + spelling + " " + shape(tree, names, op.right()) + ")";
  }
  if (node.kind == K_TERM) return std::string(tree.text_of(TermView(tree, n).text(), names));
  return "?" + std::to_string(node.kind);
}

// The shape of the right-hand side of the last assignment read, taken
// while its nodes are there.
class Shapes : public UnitSink {
 public:
  Shapes(const Tree& t, const Interner& n) : tree(t), names(n) {}
  void statement(NodeRef root, bool) override {
    OperatorView assignment(tree, root);
    if (assignment.kind() != K_OP || assignment.op() != OP_ASSIGN)
      last = "no assignment";
    else
      last = shape(tree, names, assignment.right());
  }
  void declaration(NodeRef, bool) override {}
  void procedure(NodeRef, bool) override {}
  const Tree& tree;
  const Interner& names;
  std::string last = "no statement";
};

// Parses "x = <expression>" and returns the shape of the right-hand side.
std::string parse_shape(const std::string& expression) {
  Context ctx;
  Tree tree;
  Program program;
  Shapes sink(tree, ctx.names);
  const std::string text =
      "DIM x AS INT\nDIM a AS INT\nDIM b AS INT\nDIM c AS INT\nDIM d AS INT\nx = " + expression + "\n";
  TextSource source(text);
  Scanner scanner(ctx, source);
  Front front(ctx, tree, program, sink, &scanner);
  start_program(front);
  try {
    parse(front);
  } catch (const Failure& f) {
    return f.message;
  }
  return sink.last;
}

TEST(Grammar, ExpressionShapes) {
  const struct {
    const char* source;
    const char* tree;
  } cases[] = {
      {"a + b * c", "(a + (b * c))"},
      {"a - b - c", "((a - b) - c)"},
      {"a MOD b * c", "((a MOD b) * c)"},
      {"a * b AND c", "((a * b) AND c)"},
      {"a AND b OR c", "((a AND b) OR c)"},
      {"a OR b AND c", "(a OR (b AND c))"},
      {"a + b AND c", "((a + b) AND c)"},
      {"a OR NOT b AND c", "(a OR ((NOT b) AND c))"},
      {"a AND b = c", "(a AND (b = c))"},
      {"a = b = c", "((a = b) = c)"},
      {"NOT a = b", "((NOT a) = b)"},
      {"- a * b", "((- a) * b)"},
      {"+ a / b", "((+ a) / b)"},
      {"a < b < c", "((a < b) < c)"},
      {"a + b < c * d", "((a + b) < (c * d))"},
      {"a < b AND c > d", "((a < b) AND (c > d))"},
      {"a <> b >= c <= d", "(a <> ((b >= c) <= d))"},
      {"a = b < c", "(a = (b < c))"},
      {"NOT a < b", "((NOT a) < b)"},
      {"NOT - a * b", "((NOT (- a)) * b)"},
      {"- a < b + c", "((- a) < (b + c))"},
      {"(a + b) * c", "([(a + b)] * c)"},
      {"(a < b AND c) * d", "([((a < b) AND c)] * d)"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_shape(c.source), c.tree) << c.source;
}

}  // namespace
}  // namespace bas2c
