// Files and inline C: OPEN, PUT and GET, INLINE and OUTLINE lines. The
// other file and string calls are rows of the runtime call table.
#include <cstring>

#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

namespace {

struct bopen : bnode {
  int file_mode = 0;  // READ 0, WRITE 1, APPEND 2, ARCHIVE 3
  bopen() : bnode(K_OPEN) {}
  void plan(Context&, Plan& p) override {
    p.textf("_open(%d,", file_mode);
    p.node(first_child);
    p.text(",");
    p.node(last_child);
    p.text(")");
  }
};

bool is_empty_expression(const bnode* n) { return n->kind == K_EXPR && !n->first_child; }

// The name a PUT or GET message shows: a variable's own text, or the
// procedure's name when a procedure was named as a value.
const char* variable_name(bnode* v) {
  if (v->kind == K_TERM) return static_cast<bterm*>(v)->text;
  for (bnode* n = v; n; n = n->first_child)
    if (n->kind == K_FUNCCALL && static_cast<bfunccall*>(n)->callee) return static_cast<bfunccall*>(n)->callee->name;
  return "";
}

const char* element_size(int datatype) {
  switch (datatype) {
    case DT_CHAR: return "sizeof(char)";
    case DT_INT: return "sizeof(short)";
    case DT_LONG: return "sizeof(long)";
    case DT_FIXED: return "sizeof(fixed)";
    default: return nullptr;
  }
}

// A declared size as a factor of the byte count; a size computed by an
// operator is put in parentheses so that it multiplies as a whole.
void plan_factor(Plan& p, bnode* size) {
  bool compound = size->kind == K_OP;
  if (compound) p.text("(");
  p.node(size);
  if (compound) p.text(")");
  p.text("*");
}

// PUT and GET: file number, position, and the variable with its size.
struct btransfer : bnode {
  explicit btransfer(int k) : bnode(k) {}

  void plan(Context& ctx, Plan& p) override {
    bool put = kind == K_PUT;
    bnode* number = first_child;
    bnode* position = number->next;
    bnode* variable = position->next;
    p.text(put ? "_put(" : "_get(");
    p.node(number);
    p.text(",");
    if (is_empty_expression(position))
      p.text("-1");
    else
      p.node(position);
    p.text(",");
    if (is_empty_expression(variable)) {
      p.text("-1,-1");
    } else if (!plan_data(ctx, p, variable, put)) {
      return;
    }
    p.text(")");
  }

  // The address of the variable and the size of what it holds: sizes
  // follow the dimensions left open. A FUNCTION's result variable has no
  // declared size, nor has an array parameter, which is passed as the
  // pointer it is; a size computed by an operator multiplies as a whole.
  // False when the variable has no element size: the run stops there.
  static bool plan_data(Context& ctx, Plan& p, bnode* v, bool put) {
    bterm* term = v->kind == K_TERM ? static_cast<bterm*>(v) : nullptr;
    bnode* decl = term ? term->decl : nullptr;
    bnode* size = decl && decl->kind == K_DIM ? decl->first_child : nullptr;
    bool whole = term && !term->first_child;
    bexpr* e = v->as_expr();
    int datatype = e ? e->datatype : DT_VOID;
    int open_dims = e ? e->dim : 0;
    const bexpr* size_expr = size ? size->as_expr() : nullptr;
    bool dynamic = size && size->kind != K_LIST && size_expr && size_expr->constant == 0;
    bool array_param = decl && decl->kind == K_PARAM && static_cast<bparam*>(decl)->dim != 0;
    // A dynamic array and an array parameter are pointers already.
    if (!((dynamic || array_param) && whole)) p.text("&");
    p.node(v);
    p.text(",");
    if (size && size->kind == K_LIST) {
      if (open_dims >= 2) plan_factor(p, size->first_child);
      if (open_dims >= 1) plan_factor(p, size->last_child);
    } else if (size && whole) {
      plan_factor(p, size);
    }
    const char* element = element_size(datatype);
    if (!element) {
      p.fail(format_text(put ? "%s(%d) ERROR - Cannot put '%s' - invalid data type\n"
                             : "%s(%d) ERROR - Cannot get '%s' - invalid data type\n",
                         ctx.file_name.c_str(), 0, variable_name(v)));
      return false;
    }
    p.text(element);
    return true;
  }
};

bnode* make_transfer(Context& ctx, int kind, bnode* number, bnode* position, bnode* variable) {
  btransfer* t = ctx.make<btransfer>(kind);
  t->add_child(number);
  t->add_child(position ? position : ctx.make<bexpr>());
  t->add_child(variable ? variable : ctx.make<bexpr>());
  return t;
}

// INLINE and OUTLINE: the rest of the source line, copied behind "/**/".
struct binline : bnode {
  const char* text = "";
  explicit binline(int k) : bnode(k) {}
  void plan(Context&, Plan& p) override {
    p.text("/**/");
    p.text(text);
  }
};

bnode* make_inline_text(Context& ctx, int kind, const char* text, size_t skip) {
  binline* n = ctx.make<binline>(kind);
  size_t len = strlen(text);
  n->text = text + (len < skip ? len : skip);
  return n;
}

}  // namespace

bnode* make_open(Context& ctx, bnode* name, int mode, bnode* number) {
  bopen* o = ctx.make<bopen>();
  o->file_mode = mode;
  o->add_child(name);
  o->add_child(number);
  return o;
}

bnode* make_put(Context& ctx, bnode* number, bnode* position, bnode* variable) {
  check_target(ctx, "PUT", variable);
  return make_transfer(ctx, K_PUT, number, position, variable);
}

bnode* make_get(Context& ctx, bnode* number, bnode* position, bnode* variable) {
  check_target(ctx, "GET", variable);
  return make_transfer(ctx, K_GET, number, position, variable);
}

// The token text is the word, one blank, the rest of the line.
bnode* make_inline(Context& ctx, const char* text) { return make_inline_text(ctx, K_INLINE, text, 7); }
bnode* make_outline(Context& ctx, const char* text) { return make_inline_text(ctx, K_OUTLINE, text, 8); }

}  // namespace bas2c
