// The tree base: links, lists, statement wrappers, dump and the kind table.
#include <gtest/gtest.h>

#include <string>

#include "driver/context.h"
#include "tree/tree.h"

namespace bas2c {
namespace {

// A node that writes a fixed text.
struct Text : bnode {
  const char* text;
  Text(const char* t, int kind = K_CLS) : bnode(kind), text(t) {}
  void plan(Context&, Plan& p) override { p.text(text); }
};

// A node with the base operations only.
struct Plain : bnode {
  Plain() : bnode(K_STMT) {}
};

class Tree : public ::testing::Test {
 protected:
  Tree() : writer(&c_text) { ctx.out = &writer; }
  Text* node(const char* t, int kind = K_CLS) { return ctx.make<Text>(t, kind); }
  std::string written(bnode* n) {
    n->generate(ctx);
    writer.flush();
    std::string s = c_text;
    c_text.clear();
    return s;
  }

  Context ctx;
  std::string c_text;
  Writer writer;
};

TEST_F(Tree, AddChild) {
  Text* p = node("p");
  Text* a = node("a");
  p->add_child(a);
  EXPECT_EQ(p->first_child, a);
  EXPECT_EQ(p->last_child, a);
  EXPECT_EQ(a->parent, p);
  EXPECT_EQ(a->prev, nullptr);
  EXPECT_EQ(a->next, nullptr);

  Text* b = node("b");
  p->add_child(b);
  EXPECT_EQ(p->first_child, a);
  EXPECT_EQ(p->last_child, b);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->prev, a);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(b->parent, p);
}

TEST_F(Tree, UnlinkOnlyChild) {
  Text* p = node("p");
  Text* a = node("a");
  Text* inner = node("i");
  p->add_child(a);
  a->add_child(inner);
  a->unlink();
  EXPECT_EQ(p->first_child, nullptr);
  EXPECT_EQ(p->last_child, nullptr);
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_EQ(a->first_child, inner) << "the node keeps its own children";
}

TEST_F(Tree, UnlinkMiddleFirstAndLastChild) {
  Text* p = node("p");
  Text* a = node("a");
  Text* b = node("b");
  Text* c = node("c");
  Text* d = node("d");
  for (bnode* n : {a, b, c, d}) p->add_child(n);

  b->unlink();
  EXPECT_EQ(a->next, c);
  EXPECT_EQ(c->prev, a);
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(b->prev, nullptr);

  a->unlink();
  EXPECT_EQ(p->first_child, c);
  EXPECT_EQ(c->prev, nullptr);
  d->unlink();
  EXPECT_EQ(p->last_child, c);
  EXPECT_EQ(c->next, nullptr);
  p->add_child(b);  // an unlinked node can be added again
  EXPECT_EQ(c->next, b);
  EXPECT_EQ(p->last_child, b);
}

TEST_F(Tree, UnlinkWithoutParentClearsSiblingLinksOnly) {
  Text* a = node("a");
  Text* b = node("b");
  Text* c = node("c");
  a->next = b;
  b->prev = a;
  b->next = c;
  c->prev = b;
  b->unlink();
  EXPECT_EQ(a->next, c);
  EXPECT_EQ(c->prev, a);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(b->prev, nullptr);
  EXPECT_EQ(b->parent, nullptr);
}

TEST_F(Tree, AppendToListMakesOneFlatList) {
  Text* a = node("a");
  Text* b = node("b");
  bnode* two = append_to_list(ctx, a, b);
  ASSERT_EQ(two->kind, K_LIST);
  EXPECT_EQ(two->as_expr()->datatype, DT_FIXED);
  EXPECT_EQ(two->first_child, a);
  EXPECT_EQ(two->last_child, b);
  EXPECT_EQ(written(two), "a,b,");

  Text* c = node("c");
  bnode* three = append_to_list(ctx, two, c);
  EXPECT_EQ(three, two);
  EXPECT_EQ(two->last_child, c);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(c->parent, two);
  EXPECT_EQ(written(three), "a,b,c,");
}

TEST_F(Tree, AppendToListWithoutLeftItemIsAParseError) {
  ctx.file_name = "prog.bas";
  ctx.line = 4;
  ctx.blocks.push(node("program", K_PROGRAM));
  try {
    append_to_list(ctx, nullptr, node("x"));
    FAIL() << "no error";
  } catch (const Failure& f) {
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.message, "prog.bas(4): (level=0) ERROR - parse error\n");
  }
}

TEST_F(Tree, StatementEndsWithSemicolon) {
  bnode* s = wrap_statement(ctx, node("_cls()"));
  EXPECT_EQ(s->kind, K_STATEMENT);
  EXPECT_EQ(written(s), "_cls();\n");
  // The base generate writes nothing.
  EXPECT_EQ(written(wrap_statement(ctx, ctx.make<Plain>())), ";\n");
}

TEST_F(Tree, DumpPrefixesDepth) {
  Text* root = node("", K_PROGRAM);
  bnode* list = append_to_list(ctx, node("a", K_CLS), node("b", K_INK));
  root->add_child(wrap_statement(ctx, list));
  root->dump(ctx);
  EXPECT_EQ(ctx.diag,
            "13: program\n"
            " | 23: statement\n"
            " |  | 25: list\n"
            " |  |  | 34: cls\n"
            " |  |  | 32: ink\n");
  EXPECT_EQ(ctx.dump_depth, 0);
}

TEST(KindTable, Names) {
  ASSERT_EQ(KIND_COUNT, 97);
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
