// The grammar's operator precedence: the shape of the tree that each
// expression gets, shown fully parenthesised.
#include <gtest/gtest.h>

#include <string>

#include "driver/context.h"
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {
namespace {

std::string shape(bnode* n) {
  if (n->kind == K_OP) {
    bop* op = static_cast<bop*>(n);
    static const char* const names[] = {"AND", "OR", "<>", "<=", ">=", ">", "=", "<", "+", "-", "*", "/",
                                        "()",  "",   "",   "",   "",   "",  "=", "-", "+", "NOT", "MOD"};
    if (op->op == OP_PAREN) return "[" + shape(n->first_child) + "]";
    if (n->first_child == n->last_child) return std::string("(") + names[op->op] + " " + shape(n->first_child) + ")";
    return "(" + shape(n->first_child) + " " + names[op->op] + " " + shape(n->last_child) + ")";
  }
  if (n->kind == K_TERM) return static_cast<bterm*>(n)->text;
  if (n->kind == K_EXPR && n->first_child) return shape(n->first_child);
  return "?" + std::to_string(n->kind);
}

// Parses "x = <expression>" and returns the shape of the right-hand side.
std::string parse_shape(const std::string& expression) {
  Context ctx;
  const std::string text =
      "DIM x AS INT\nDIM a AS INT\nDIM b AS INT\nDIM c AS INT\nDIM d AS INT\nx = " + expression + "\n";
  TextSource source(text);
  Scanner scanner(ctx, source);
  ctx.scanner = &scanner;
  ctx.program = make_program(ctx, "t");
  ctx.blocks.push(ctx.program);
  try {
    parse(ctx);
  } catch (const Failure& f) {
    return f.message;
  }
  bnode* statement = ctx.program->last_child;
  if (!statement || statement->kind != K_STATEMENT) return "no statement";
  bnode* assignment = statement->first_child;
  if (assignment->kind != K_OP || static_cast<bop*>(assignment)->op != OP_ASSIGN) return "no assignment";
  return shape(assignment->last_child);
}

TEST(Grammar, ExpressionShapes) {
  const struct {
    const char* source;
    const char* tree;
  } cases[] = {
      {"a + b * c", "(a + (b * c))"},
      {"a - b - c", "((a - b) - c)"},
      {"a MOD b * c", "((a MOD b) * c)"},
      {"a * b AND c", "(a * (b AND c))"},
      {"a AND b OR c", "((a AND b) OR c)"},
      {"a OR NOT b AND c", "((a OR (NOT b)) AND c)"},
      {"a AND b = c", "(a AND (b = c))"},
      {"a = b = c", "((a = b) = c)"},
      {"NOT a = b", "((NOT a) = b)"},
      {"- a * b", "((- a) * b)"},
      {"+ a / b", "((+ a) / b)"},
      {"a < b < c", "(a < (b < c))"},
      {"a + b < c * d", "(a + (b < (c * d)))"},
      {"a < b AND c > d", "(a < (b AND (c > d)))"},
      {"a <> b >= c <= d", "(a <> (b >= (c <= d)))"},
      {"a = b < c", "(a = (b < c))"},
      {"NOT a < b", "(NOT (a < b))"},
      {"- a < b + c", "(- (a < (b + c)))"},
      {"(a + b) * c", "([(a + b)] * c)"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_shape(c.source), c.tree) << c.source;
}

}  // namespace
}  // namespace bas2c
