// The tree: chains of children, the unit store released after a piece and
// the lasting store that keeps subtrees, lists, statements, dumps and the
// kind table.
#include <gtest/gtest.h>

#include <string>

#include "support/front_fixture.h"

namespace bas2c {
namespace {

using TreeTest = testing::FrontTest;

TEST_F(TreeTest, ChildrenFormAChain) {
  NodeRef p = tree.make(K_THEN);
  NodeRef a = node("a"), b = node("b");
  EXPECT_EQ(tree.count_children(p), 0);
  tree.append(p, a);
  EXPECT_EQ(tree[p].first, a);
  EXPECT_EQ(tree[a].next, 0u);
  tree.append(p, b);
  EXPECT_EQ(tree[p].first, a);
  EXPECT_EQ(tree[a].next, b);
  EXPECT_EQ(tree.count_children(p), 2);
  EXPECT_EQ(written(p), "{\nab}\n");
}

TEST_F(TreeTest, AppendToListMakesOneFlatList) {
  NodeRef a = node("a"), b = node("b");
  NodeRef two = append_to_list(front, a, b);
  ASSERT_EQ(tree[two].kind, K_LIST);
  EXPECT_EQ(tree[two].datatype, DT_FIXED);
  EXPECT_EQ(tree[two].first, a);
  EXPECT_EQ(tree[two].b, b) << "a list keeps its last child";
  EXPECT_EQ(written(two), "a,b,");

  NodeRef c = node("c");
  NodeRef three = append_to_list(front, two, c);
  EXPECT_EQ(three, two);
  EXPECT_EQ(tree[b].next, c);
  EXPECT_EQ(tree[two].b, c);
  EXPECT_EQ(written(three), "a,b,c,");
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
  // The copy has its own nodes and texts, and its list its last child.
  NodeRef two = tree[kept].first, list = tree[two].next;
  EXPECT_EQ(tree.text_of(tree[two].a, ctx.names), "2");
  EXPECT_EQ(tree[list].kind, K_LIST);
  EXPECT_EQ(tree.text_of(tree[tree[list].b].a, ctx.names), "y");
  NodeRef later = node("z");  // takes the place of a released node
  EXPECT_EQ(written(kept), "fixed_from_int(2)+x,y,");  // a list is typed DOUBLE
  EXPECT_EQ(tree.text_of(tree[later].a, ctx.names), "z");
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

TEST(KindTable, Names) {
  // The dialect's 97 kinds keep their numbers; the kind new device calls
  // share comes after them.
  ASSERT_EQ(K_CALL, 97);
  ASSERT_EQ(KIND_COUNT, 98);
  EXPECT_STREQ(kind_names[K_CALL], "call");
  EXPECT_STREQ(kind_names[0], "dim");
  EXPECT_STREQ(kind_names[6], "function");
  EXPECT_STREQ(kind_names[12], "function");
  EXPECT_STREQ(kind_names[K_LIST], "list");
  EXPECT_STREQ(kind_names[25], "list");
  EXPECT_STREQ(kind_names[55], "on_goto");
  EXPECT_STREQ(kind_names[72], "3droom");
  EXPECT_STREQ(kind_names[80], "sprite_get");
  EXPECT_STREQ(kind_names[96], "circfill");
}

}  // namespace
}  // namespace bas2c
