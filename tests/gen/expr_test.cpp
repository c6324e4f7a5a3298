// Expression records: the diagnostic lines they print and the internal
// errors that no source can reach.
#include <gtest/gtest.h>

#include <string>

#include "driver/context.h"
#include "gen/gen.h"

namespace bas2c {
namespace {

class Expr : public ::testing::Test {
 protected:
  Expr() : writer(&c_text) {
    ctx.out = &writer;
    ctx.file_name = "prog.bas";
    ctx.line = 5;
  }
  bexpr* var(const char* name, int datatype, int dim = 0) {
    bterm* t = make_term(ctx, name, datatype, 0, dim);
    return wrap_expression(ctx, t);
  }
  std::string printed(bnode* n) {
    ctx.diag.clear();
    n->print(ctx);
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
  std::string c_text;
  Writer writer;
};

TEST_F(Expr, WrapExpressionCopiesTheFieldsOfAStringLiteral) {
  bterm* s = make_term(ctx, "\"abc\"", DT_CHAR, 1, 1);
  bexpr* e = wrap_expression(ctx, s);
  EXPECT_EQ(e->kind, K_EXPR);
  EXPECT_EQ(e->datatype, DT_CHAR);
  EXPECT_EQ(e->constant, 1);
  EXPECT_EQ(e->dim, 1);
  EXPECT_EQ(e->first_child, s);
  EXPECT_EQ(e->last_child, s);
}

TEST_F(Expr, PrintLines) {
  bexpr* f = var("f", DT_FIXED);
  EXPECT_EQ(printed(f), "17: bexpr type=fixed dim=0\n");
  EXPECT_EQ(printed(make_term(ctx, "s", DT_CHAR, 0, 1)), "15: bterm 's' type=char dim=1\n");
  EXPECT_EQ(printed(make_operator(ctx, f, OP_MUL, var("i", DT_INT))), "14: bop '*' this->datatype=fixed\n");
  EXPECT_EQ(printed(make_operator(ctx, var("a", DT_INT), OP_NEQ, var("b", DT_INT))),
            "14: bop '<>' this->datatype=int\n");
  EXPECT_EQ(printed(make_operator(ctx, nullptr, OP_NOT, var("g", DT_FIXED))), "14: bop '!' this->datatype=int\n");
  EXPECT_EQ(printed(make_math(ctx, "sqr_pow", var("x", DT_FIXED), var("y", DT_INT), DT_FIXED)), "36 bmath: sqr_pow\n");
}

TEST_F(Expr, OperatorNodesKeepConstantAndDimZero) {
  bnode* n = make_operator(ctx, nullptr, OP_PAREN, wrap_expression(ctx, make_term(ctx, "\"x\"", DT_CHAR, 1, 1)));
  bexpr* e = n->as_expr();
  EXPECT_EQ(e->datatype, DT_CHAR);
  EXPECT_EQ(e->constant, 0);
  EXPECT_EQ(e->dim, 0);
}

TEST_F(Expr, UnknownOperatorCodeAtBuildTime) {
  EXPECT_EQ(failure([&] { make_operator(ctx, var("a", DT_INT), 13, var("b", DT_INT)); }),
            "prog.bas(5) ERROR - Internal Error - bad Op\n");
}

TEST_F(Expr, UnknownOperatorCodeAtWritingTimeDumpsTheNode) {
  bop* n = static_cast<bop*>(make_operator(ctx, var("a", DT_INT), OP_ADD, var("b", DT_INT)));
  n->op = 17;
  ctx.diag.clear();
  EXPECT_EQ(failure([&] { n->generate(ctx); }), "prog.bas(0) ERROR - Internal error - illegal op1 17\n");
  EXPECT_EQ(ctx.diag,
            "14: bop '#' this->datatype=int\n"
            " | 17: bexpr type=int dim=0\n"
            " |  | 15: bterm 'a' type=int dim=0\n"
            " | 17: bexpr type=int dim=0\n"
            " |  | 15: bterm 'b' type=int dim=0\n");
  writer.flush();
  EXPECT_EQ(c_text, "");
}

}  // namespace
}  // namespace bas2c
