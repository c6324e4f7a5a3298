// The block stack: the blocks open at the current point of the source, and
// where each statement goes.
#include "front/front.h"

namespace bas2c {

// Blocks open at once; the stack grows as needed up to this depth, which
// is reported with its own message beyond it.
constexpr int kMaxOpenBlocks = 100000;

namespace {

// A string without its closing quote on the failure's line reads on as
// names and operators: people are told.
[[noreturn]] void throw_failure(Front& f, Failure failure) {
  Position quote = f.scanner ? f.scanner->unclosed_quote() : Position{};
  if (quote.line && quote.line == failure.where.line && quote.file == failure.where.file)
    failure.notes.push_back({quote, "this string has no closing quote on its line"});
  throw failure;
}

}  // namespace

void fail(Front& f, Message m, ...) {
  va_list args;
  va_start(args, m);
  Failure failure = failure_of(m, f.file(), f.ctx.line, f.level(), f.tree.stamp(), args);
  va_end(args);
  throw_failure(f, std::move(failure));
}

void fail_node(Front& f, NodeRef at, Message m, ...) {
  va_list args;
  va_start(args, m);
  Failure failure = failure_of(m, f.file(), f.ctx.line, f.level(), at ? f.tree.position(at) : f.tree.stamp(), args);
  va_end(args);
  throw_failure(f, std::move(failure));
}

void fail_at(Front& f, const Pending& at, Message m, ...) {
  va_list args;
  va_start(args, m);
  Failure failure = failure_of(m, at.file.c_str(), at.line, f.level(), at.where, args);
  va_end(args);
  throw_failure(f, std::move(failure));
}

void start_program(Front& f) {
  f.blocks.clear();
  f.blocks.push_back({0, K_PROGRAM, KIND_COUNT, 0});
  f.unit_nodes = f.tree.mark();
  f.unit_texts = f.tree.text_mark();
}

void push_block(Front& f, NodeRef node, Kind kind) {
  if (f.level() >= kMaxOpenBlocks)
    fail(f, M_TOO_MANY_BLOCKS, kMaxOpenBlocks);
  if (kind != K_TYPE) check_type_content(f);
  // Each entry knows the innermost loop within its procedure, so that EXIT
  // FOR and EXIT WHILE check their loop in constant time.
  Kind loop = KIND_COUNT;
  if (kind == K_FOR || kind == K_WHILE)
    loop = kind;
  else if (kind != K_FUNCTION)
    loop = f.blocks.back().loop;  // IF and its branches, TYPE
  f.blocks.push_back({node, kind, loop, 0});
  f.statement_pushed = true;
}

NodeRef pop_block(Front& f, Kind kind1, Kind kind2, Kind kind3) {
  const Block top = f.blocks.back();
  if (f.level() == 0) fail(f, M_TOO_MANY_ENDS);
  if (top.kind != kind1 && top.kind != kind2 && top.kind != kind3) fail(f, M_MISMATCHED_END, kind_names[top.kind]);
  f.blocks.pop_back();
  return top.node;
}

NodeRef end_block(Front& f, Kind kind) {
  NodeRef node = pop_block(f, kind);
  if (kind == K_FUNCTION || kind == K_TYPE) f.statement_closed = true;
  return node;
}

void check_type_content(Front& f) {
  const Block& top = f.blocks.back();
  if (top.kind == K_TYPE)
    fail(f, M_TYPE_CONTENTS, f.ctx.names.text(f.program.types[TypeView(f.tree, top.node).type()].name));
}

Kind innermost_loop(const Front& f) { return f.blocks.back().loop; }

void append_to_block(Front& f, NodeRef node) {
  Block& top = f.blocks.back();
  if (top.last)
    f.tree[top.last].next = node;
  else
    f.tree[top.node].first = node;
  top.last = node;
}

// A finished piece at program level goes on to the sink, and its nodes are
// released unless it is held.
void finish_unit(Front& f, NodeRef node, bool declaration) {
  if (node) {
    if (declaration)
      f.sink.declaration(node, f.unit_held);
    else
      f.sink.statement(node, f.unit_held);
  }
  if (!f.unit_held) f.tree.release(f.unit_nodes, f.unit_texts);
  f.unit_held = false;
  f.unit_nodes = f.tree.mark();
  f.unit_texts = f.tree.text_mark();
}

void place_statement(Front& f, NodeRef node) {
  // Between TYPE and END TYPE only member lines, DIM, OPTION, INLINE and
  // OUTLINE lines and a nested TYPE may stand: anything else would be
  // written inside the C structure.
  if (node) {
    Kind k = f.tree[node].kind;
    if (k != K_TYPE && k != K_INLINE && k != K_OUTLINE) check_type_content(f);
  }
  f.statement_pushed = false;
  f.statement_closed = false;
  if (f.level() > 0) {
    if (node) append_to_block(f, node);
    return;
  }
  // At program level: a finished procedure, a TYPE or OUTLINE line that
  // belongs with the declarations, or a statement of main.
  if (node && f.tree[node].kind == K_FUNCTION) {
    f.sink.procedure(node, f.unit_held);
    finish_unit(f, 0, false);
    return;
  }
  bool declaration = node && (f.tree[node].kind == K_TYPE || f.tree[node].kind == K_OUTLINE);
  finish_unit(f, node, declaration);
}

}  // namespace bas2c
