// Expression records: the diagnostic lines they print and the internal
// errors that no source can reach.
#include <gtest/gtest.h>

#include <string>

#include "support/front_fixture.h"

namespace bas2c {
namespace {

class Expr : public testing::FrontTest {
 protected:
  Expr() { ctx.line = 5; }
};

TEST_F(Expr, AStringLiteralIsAOneDimensionalCharConstant) {
  // The source literal holds one backslash; the written C text doubles it, so the constant stays
  // the same once compiled.
  NodeRef s = make_string_literal(front, "\"a\\b\"");
  EXPECT_EQ(tree[s].kind, K_TERM);
  EXPECT_EQ(tree[s].datatype, DT_CHAR);
  EXPECT_TRUE(tree[s].flags & F_CONSTANT);
  EXPECT_EQ(tree[s].dim, 1);
  EXPECT_EQ(written(s), "\"a\\\\b\"");
}

TEST_F(Expr, PrintLines) {
  NodeRef f = var("f", DT_FIXED);
  EXPECT_EQ(printed(tree.make(K_EXPR)), "17: bexpr type=void dim=0\n");
  EXPECT_EQ(printed(var("s", DT_CHAR, 1)), "15: bterm 's' type=char dim=1\n");
  // A fixed operand times an int gives a fixed result, while comparisons and the unary NOT (left
  // operand 0) give int even over fixed operands.
  EXPECT_EQ(printed(make_operator(front, f, OP_MUL, var("i", DT_INT))), "14: bop '*' this->datatype=fixed\n");
  EXPECT_EQ(printed(make_operator(front, var("a", DT_INT), OP_NEQ, var("b", DT_INT))),
            "14: bop '<>' this->datatype=int\n");
  EXPECT_EQ(printed(make_operator(front, 0, OP_NOT, var("g", DT_FIXED))), "14: bop '!' this->datatype=int\n");
  // The math line differs from the other record lines: it has no colon after the kind number.
  EXPECT_EQ(printed(make_math(front, M_SQR_POW, var("x", DT_FIXED), var("y", DT_INT))), "36 bmath: sqr_pow\n");
}

TEST_F(Expr, OperatorNodesKeepConstantAndDimZero) {
  // The parenthesis node takes the literal's char datatype but neither its constant flag nor its
  // dim of 1.
  NodeRef n = make_operator(front, 0, OP_PAREN, make_string_literal(front, "\"x\""));
  EXPECT_EQ(tree[n].datatype, DT_CHAR);
  EXPECT_FALSE(tree[n].flags & F_CONSTANT);
  EXPECT_EQ(tree[n].dim, 0);
}

TEST_F(Expr, UnknownOperatorCodeAtBuildTime) {
  EXPECT_EQ(failure([&] { make_operator(front, var("a", DT_INT), OP_CLOSE_PAREN, var("b", DT_INT)); }),
            "prog.bas(5) ERROR - Internal Error - bad Op\n");
}

TEST_F(Expr, UnknownOperatorCodeAtWritingTimeDumpsTheNode) {
  NodeRef n = make_operator(front, var("a", DT_INT), OP_ADD, var("b", DT_INT));
  OperatorView(tree, n).set_op(OP_HASH);
  EXPECT_EQ(written(n), "");
  EXPECT_TRUE(error.failed);
  EXPECT_EQ(error.message, "prog.bas(0) ERROR - Internal error - illegal op1 17\n");
  EXPECT_EQ(error.diag,
            "14: bop '#' this->datatype=int\n"
            " | 15: bterm 'a' type=int dim=0\n"
            " | 15: bterm 'b' type=int dim=0\n");
}

}  // namespace
}  // namespace bas2c
