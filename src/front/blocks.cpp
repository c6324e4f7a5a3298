// The block stack: the blocks open at the current point of the source.
#include "front/front.h"

namespace bas2c {

// Blocks open at once; the stack grows as needed up to this depth.
constexpr int kMaxOpenBlocks = 100000;

void push_block(Context& ctx, bnode* node) {
  if (ctx.level() >= kMaxOpenBlocks)
    fatal_error(ctx, "%s(%d) ERROR - more than %d blocks open at once", ctx.file_name.c_str(), ctx.line,
                kMaxOpenBlocks);
  ctx.blocks.push_back(node);
  if (node->kind == K_FUNCTION) ctx.open_procedures.push_back(static_cast<bfunction*>(node));
  ctx.statement_pushed = true;
}

bnode* pop_block(Context& ctx, int kind1, int kind2, int kind3) {
  bnode* node = ctx.blocks.back();
  if (ctx.level() == 0)
    fail_with_text(format_text("%s(%d): ERROR - Too many END/NEXT statements \n", ctx.file_name.c_str(), ctx.line));
  if (node->kind != kind1 && node->kind != kind2 && node->kind != kind3)
    fail_with_text(format_text("%s(%d): ERROR - Mismatched END/NEXT statements \n"
                               "                Found statement %s\n",
                               ctx.file_name.c_str(), ctx.line, kind_names[node->kind]));
  ctx.blocks.pop_back();
  if (node->kind == K_FUNCTION) ctx.open_procedures.pop_back();
  return node;
}

bnode* end_block(Context& ctx, int kind) { return pop_block(ctx, kind); }

bnode* declaration_scope(Context& ctx) {
  if (bfunction* f = innermost_procedure(ctx)) return f;
  return ctx.blocks.front();
}

}  // namespace bas2c
