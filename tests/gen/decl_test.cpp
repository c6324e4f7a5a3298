// The diagnostic lines that declaration and control-flow records write into
// a tree dump. A dump is only written before an internal error, so no
// translation shows them; the records are built here with the builders.
#include <gtest/gtest.h>

#include "support/front_fixture.h"

namespace bas2c {
namespace {

using RecordPrint = testing::FrontTest;

TEST_F(RecordPrint, DeclarationRecords) {
  NodeRef subscripts = append_to_list(front, node("3"), node("4"));
  declare_variable(front, name("m"), DT_LONG, subscripts, 0);
  EXPECT_EQ(printed(sink.declaration_), format_text("%d: bdim 'm' type=long, dim=2\n", K_DIM));

  NodeRef type = make_type(front, name("pt"));
  EXPECT_EQ(printed(type), format_text("%d: btype 'pt' type=void\n", K_TYPE));

  uint32_t by_value = make_param(front, name("a"), DT_FIXED, 0, 0);
  uint32_t by_ref = make_param(front, name("b"), DT_INT, 0, 1);
  ctx.diag.clear();
  print_param(ctx, program, by_value);
  print_param(ctx, program, by_ref);
  EXPECT_EQ(ctx.diag, format_text("%d: bparam 'a' type=fixed ByValue\n%d: bparam 'b' type=int ByRef\n", K_PARAM,
                                  K_PARAM));

  // A call before the definition: the callee is a placeholder typed int,
  // and the call prints the callee's datatype as it is when printed.
  NodeRef call = make_call(front, name("later"), append_to_list(front, node("1"), var("k", DT_INT)));
  EXPECT_EQ(printed(call), format_text("%d: bfunccall datatype=int\n", K_FUNCCALL));
  define_procedure(front, name("later"), {by_value, 2}, DT_LONG);
  EXPECT_EQ(printed(front.procedure_node), format_text("%d: bfunction later as long\n", K_FUNCTION));
  EXPECT_EQ(printed(call), format_text("%d: bfunccall datatype=long\n", K_FUNCCALL));

  EXPECT_EQ(printed(make_exit_function(front)), format_text("%d: %s\n", K_EXIT, kind_names[K_EXIT]));
}

TEST_F(RecordPrint, GotoAndLabel) {
  EXPECT_EQ(printed(make_goto(front, name("done"))), format_text("%d: bgoto 'done' type=void\n", K_GOTO));
  EXPECT_EQ(printed(make_label(front, name("done"))), format_text("%d: blabel 'done' type=void\n", K_LABEL));
}

}  // namespace
}  // namespace bas2c
