// The base node operations, the kind table, lists and statement wrappers.
#include "driver/context.h"
#include "tree/tree.h"

namespace bas2c {

const char* const kind_names[KIND_COUNT] = {
    "dim", "if", "for", "open", "close", "print", "function", "max", "then", "else",
    "elseif", "while", "function", "program", "op", "term", "body", "expr", "stmt",
    "read", "append", "write", "parm", "statement", "exit", "list", "param",
    "funccall", "wait", "input", "line", "point", "ink", "paper", "cls", "printxy",
    "math", "key", "eof", "put", "get", "printno", "mid", "right", "inline", "font",
    "goto", "label", "type", "sprite", "move", "redraw", "collision", "music",
    "vibrate", "on_goto", "on_gosub", "score", "menu", "keyclick", "exitprogram",
    "outline", "getchar", "getkey", "char", "sendmessage", "sprint", "tokenize",
    "usermenu", "tocyid", "touser", "dialog", "3droom", "3dsprite", "3dredraw",
    "3dwall", "3dcollision", "3dmove", "3drmove", "3dget", "sprite_get", "findfile",
    "nextfile", "filelist", "inputxy", "rect", "rectfill", "page", "pagecopy",
    "remove", "rename", "exists", "load", "len", "wrap", "circle", "circfill",
};

const char* datatype_name(int datatype) {
  static const char* const names[] = {"void", "char", "int", "long", "fixed", "struct"};
  return datatype >= 0 && datatype <= 5 ? names[datatype] : "unknown";
}

void bnode::destroy() {
  for (bnode* c = first_child; c;) {
    bnode* n = c->next;
    c->destroy();
    c = n;
  }
  first_child = last_child = nullptr;
  // The record itself is released with the translation's arena.
}

void bnode::add_child(bnode* child) {
  child->parent = this;
  child->prev = last_child;
  child->next = nullptr;
  if (last_child)
    last_child->next = child;
  else
    first_child = child;
  last_child = child;
}

void bnode::unlink() {
  if (prev) prev->next = next;
  if (next) next->prev = prev;
  if (parent) {
    if (parent->last_child == this) parent->last_child = prev;
    if (parent->first_child == this) parent->first_child = next;
    parent->child_unlinked(this);
  }
  parent = next = prev = nullptr;
}

void bnode::generate(Context&) {}

void bnode::dump(Context& ctx) {
  for (int i = 0; i < ctx.dump_depth; i++) ctx.diag += " | ";
  ctx.dump_depth++;
  print(ctx);
  for (bnode* c = first_child; c; c = c->next) c->dump(ctx);
  ctx.dump_depth--;
}

void bnode::print(Context& ctx) {
  ctx.diag += format_text("%d: %s\n", kind, kind >= 0 && kind < KIND_COUNT ? kind_names[kind] : "?");
}

void blist::generate(Context& ctx) {
  for (bnode* c = first_child; c; c = c->next) {
    c->generate(ctx);
    ctx.out->put(',');
  }
}

void bstatement::generate(Context& ctx) {
  for (bnode* c = first_child; c; c = c->next) c->generate(ctx);
  ctx.out->put(";\n");
}

bnode* append_to_list(Context& ctx, bnode* left, bnode* right) {
  // A sequence that begins with an empty item is not valid source.
  if (!left) parse_error(ctx, "parse error");
  if (left->kind == K_LIST) {
    left->add_child(right);
    return left;
  }
  blist* list = ctx.make<blist>();
  list->add_child(left);
  list->add_child(right);
  return list;
}

bnode* wrap_statement(Context& ctx, bnode* node) {
  bstatement* s = ctx.make<bstatement>();
  if (node) s->add_child(node);
  return s;
}

// Typed records

void bexpr::print(Context& ctx) {
  ctx.diag += format_text("%d: bexpr type=%s dim=%d\n", kind, datatype_name(datatype), dim);
}

void bterm::print(Context& ctx) {
  ctx.diag += format_text("%d: bterm '%s' type=%s dim=%d\n", kind, text, datatype_name(datatype), dim);
}

bterm* make_term(Context& ctx, const char* text, int datatype, int constant, int dim) {
  bterm* t = ctx.make<bterm>();
  t->text = ctx.copy(text ? text : "");
  t->datatype = static_cast<int16_t>(datatype);
  t->constant = constant;
  t->dim = dim;
  return t;
}

bexpr* wrap_expression(Context& ctx, bnode* value) {
  bexpr* e = ctx.make<bexpr>();
  if (bexpr* v = value ? value->as_expr() : nullptr) {
    e->datatype = v->datatype;
    e->constant = v->constant;
    e->dim = v->dim;
  }
  if (value) e->add_child(value);
  return e;
}

}  // namespace bas2c
