// The block stack: the blocks open at the current point of the source.
#include "front/front.h"

namespace bas2c {

// Blocks open at once; the stack grows as needed up to this depth, which
// is reported with its own message beyond it.
constexpr int kMaxOpenBlocks = 100000;

void push_block(Context& ctx, bnode* node) {
  if (ctx.level() >= kMaxOpenBlocks)
    fatal_error(ctx, "%s(%d) ERROR - more than %d blocks open at once", ctx.file_name.c_str(), ctx.line,
                kMaxOpenBlocks);
  if (node->kind != K_TYPE) check_type_content(ctx);
  ctx.blocks.push(node);
  if (node->kind == K_FUNCTION) ctx.open_procedures.push_back(static_cast<bfunction*>(node));
  ctx.statement_pushed = true;
}

bnode* pop_block(Context& ctx, int kind1, int kind2, int kind3) {
  bnode* node = ctx.blocks.top();
  if (ctx.level() == 0)
    fail_with_text(format_text("%s(%d): ERROR - Too many END/NEXT statements \n", ctx.file_name.c_str(), ctx.line));
  if (node->kind != kind1 && node->kind != kind2 && node->kind != kind3)
    fail_with_text(format_text("%s(%d): ERROR - Mismatched END/NEXT statements \n"
                               "                Found statement %s\n",
                               ctx.file_name.c_str(), ctx.line, kind_names[node->kind]));
  ctx.blocks.pop();
  if (node->kind == K_FUNCTION) ctx.open_procedures.pop_back();
  return node;
}

bnode* end_block(Context& ctx, int kind) {
  bnode* node = pop_block(ctx, kind);
  if (kind == K_FUNCTION || kind == K_TYPE) ctx.statement_closed = true;
  return node;
}

void check_type_content(Context& ctx) {
  bnode* top = ctx.blocks.top();
  if (top->kind == K_TYPE)
    fatal_error(ctx, "%s(%d) ERROR - TYPE %s can hold only declarations", ctx.file_name.c_str(), ctx.line,
                static_cast<btype*>(top)->name);
}

void place_statement(Context& ctx, bnode* node) {
  // Between TYPE and END TYPE only member lines, DIM, OPTION, INLINE and
  // OUTLINE lines and a nested TYPE may stand: anything else would be
  // written inside the C structure.
  if (node && node->kind != K_TYPE && node->kind != K_INLINE && node->kind != K_OUTLINE) check_type_content(ctx);
  if (node) ctx.blocks.top()->add_child(node);
  ctx.statement_pushed = false;
  ctx.statement_closed = false;
}

bnode* declaration_scope(Context& ctx) {
  if (bfunction* f = innermost_procedure(ctx)) return f;
  return ctx.blocks.bottom();
}

}  // namespace bas2c
