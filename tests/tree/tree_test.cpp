// The tree: chains of children, the unit store released after a piece and
// the lasting store that keeps subtrees, lists, statements, dumps and the
// kind table.
#include <gtest/gtest.h>

#include <string>

#include "support/front_fixture.h"

namespace bas2c {
namespace {

using TreeTest = testing::FrontTest;

// Children appended come after those before them.
TEST_F(TreeTest, ChildrenComeInTheOrderAppended) {
  NodeRef p = tree.make(K_THEN);
  EXPECT_EQ(tree.count_children(p), 0);
  EXPECT_EQ(written(p), "{\n}\n");
  tree.append(p, node("a"));
  EXPECT_EQ(tree.count_children(p), 1);
  tree.append(p, node("b"));
  EXPECT_EQ(tree.count_children(p), 2);
  EXPECT_EQ(written(p), "{\nab}\n");
}

// Items appended to a list join it: one list of all the items in order,
// however many are appended, never a list within a list.
TEST_F(TreeTest, AppendToListMakesOneFlatList) {
  NodeRef a = node("a");
  NodeRef list = append_to_list(front, a, node("b"));
  ListView two(tree, list);
  ASSERT_EQ(two.kind(), K_LIST);
  EXPECT_EQ(two.datatype(), DT_FIXED);
  EXPECT_EQ(two.items(), a);
  EXPECT_EQ(written(list), "a,b,");
  for (const char* more : {"c", "d", "e"}) EXPECT_EQ(append_to_list(front, list, node(more)), list);
  EXPECT_EQ(tree.count_children(list), 5);
  EXPECT_EQ(written(list), "a,b,c,d,e,");
  EXPECT_EQ(written(ListView(tree, list).last()), "e");
}

TEST_F(TreeTest, AppendToListWithoutLeftItemIsAParseError) {
  ctx.line = 4;
  try {
    append_to_list(front, 0, node("x"));
    FAIL() << "no error";
  } catch (const Failure& f) {
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.message, "prog.bas(4): (level=0) ERROR - parse error\n");
  }
}

TEST_F(TreeTest, StatementEndsWithSemicolon) {
  NodeRef s = wrap_statement(front, make_runtime_call(front, RC_CLS, {}));
  EXPECT_TRUE(tree[s].flags & F_STATEMENT);
  EXPECT_EQ(written(s), "_cls();\n");
  // A kind that writes nothing still ends the statement.
  EXPECT_EQ(written(wrap_statement(front, tree.make(K_EXPR))), ";\n");
}

TEST_F(TreeTest, TheUnitStoreIsReleasedAndKeptSubtreesStay) {
  uint32_t nodes = tree.mark(), texts = tree.text_mark();
  NodeRef sum = make_operator(front, make_literal(front, tree.text("2"), DT_INT), OP_ADD,
                              append_to_list(front, node("x"), node("y")));
  NodeRef kept = tree.keep(sum, ctx.names);
  EXPECT_TRUE(kept & kLasting);
  tree.release(nodes, texts);
  EXPECT_EQ(tree.mark(), nodes);
  // The copy has its own nodes and texts, and its list its last item, to
  // which more can be appended.
  OperatorView copy(tree, kept);
  EXPECT_EQ(tree.text_of(TermView(tree, copy.left()).text(), ctx.names), "2");
  ListView list(tree, copy.right());
  EXPECT_EQ(list.kind(), K_LIST);
  EXPECT_EQ(written(list.last()), "y");
  NodeRef later = node("z");  // takes the place of a released node
  EXPECT_EQ(written(kept), "fixed_from_int(2)+x,y,");  // a list is typed DOUBLE
  EXPECT_EQ(tree.text_of(TermView(tree, later).text(), ctx.names), "z");
}

TEST_F(TreeTest, DumpPrefixesDepth) {
  NodeRef then = tree.make(K_THEN);
  NodeRef list = append_to_list(front, make_runtime_call(front, RC_CLS, {}), make_runtime_call(front, RC_INK, {node("1")}));
  tree.append(then, list);
  dump_node(ctx, tree, program, then);
  EXPECT_EQ(ctx.diag,
            "8: then\n"
            " | 25: list\n"
            " |  | 34: cls\n"
            " |  | 32: ink\n"
            " |  |  | 15: bterm '1' type=int dim=0\n");
}

// Every kind has a name for the dump (whose kind numbers the test above
// shows), and the kind new device calls share comes last, so that adding
// one changes no number a dump shows.
TEST(KindTable, EveryKindHasANameAndNewCallsComeLast) {
  for (int k = 0; k < KIND_COUNT; k++) {
    ASSERT_NE(kind_names[k], nullptr) << k;
    EXPECT_STRNE(kind_names[k], "") << k;
  }
  EXPECT_EQ(K_CALL, KIND_COUNT - 1);
  EXPECT_STREQ(kind_names[K_CALL], "call");
}

}  // namespace
}  // namespace bas2c
