// The diagnostic lines that declaration and control-flow records write into
// a tree dump. A dump is only written before an internal error, so no
// translation shows them; the records are built here with the builders.
#include <gtest/gtest.h>

#include "driver/context.h"
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {
namespace {

class RecordPrint : public ::testing::Test {
 protected:
  RecordPrint() {
    ctx.file_name = "prog.bas";
    ctx.program = make_program(ctx, "prog.bas");
    ctx.blocks.push(ctx.program);
  }

  std::string printed(bnode* node) {
    ctx.diag.clear();
    node->print(ctx);
    return ctx.diag;
  }

  Context ctx;
};

TEST_F(RecordPrint, DeclarationRecords) {
  bnode* subscripts = append_to_list(ctx, make_literal(ctx, "3", DT_INT), make_literal(ctx, "4", DT_INT));
  declare_variable(ctx, "m", DT_LONG, subscripts, nullptr);
  EXPECT_EQ(printed(ctx.program->last_child), format_text("%d: bdim 'm' type=long, dim=2\n", K_DIM));

  bnode* type = make_type(ctx, "pt");
  EXPECT_EQ(printed(type), format_text("%d: btype 'pt' type=void\n", K_TYPE));

  bnode* by_value = make_param(ctx, "a", DT_FIXED, 0, 0);
  bnode* by_ref = make_param(ctx, "b", DT_INT, 0, 1);
  EXPECT_EQ(printed(by_value), format_text("%d: bparam 'a' type=fixed ByValue\n", K_PARAM));
  EXPECT_EQ(printed(by_ref), format_text("%d: bparam 'b' type=int ByRef\n", K_PARAM));

  // A call before the definition: the callee is a placeholder typed int,
  // and the call prints the callee's datatype as it is when printed.
  bnode* call = make_call(ctx, "later", nullptr)->first_child;
  EXPECT_EQ(printed(call), format_text("%d: bfunccall datatype=int\n", K_FUNCCALL));
  bnode* later = define_procedure(ctx, "later", append_to_list(ctx, by_value, by_ref), DT_LONG);
  EXPECT_EQ(printed(later), format_text("%d: bfunction later as long\n", K_FUNCTION));
  EXPECT_EQ(printed(call), format_text("%d: bfunccall datatype=long\n", K_FUNCCALL));

  EXPECT_EQ(printed(make_exit_function(ctx)), format_text("%d: %s\n", K_EXIT, kind_names[K_EXIT]));
}

TEST_F(RecordPrint, GotoAndLabel) {
  EXPECT_EQ(printed(make_goto(ctx, "done")), format_text("%d: bgoto 'done' type=void\n", K_GOTO));
  EXPECT_EQ(printed(make_label(ctx, "done")), format_text("%d: blabel 'done' type=void\n", K_LABEL));
}

}  // namespace
}  // namespace bas2c
