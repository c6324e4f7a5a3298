// Text output and input: PRINT, PRINT #, PRINTXY, SPRINT, INPUT, INPUTXY.
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

namespace {

// The printing statements, with the names their messages use.
struct PrintForm {
  int kind;
  const char* datatype_name;    // in "Illegal Datatype"
  const char* expression_name;  // in "Expected expression"
};

const PrintForm print_forms[] = {
    {K_PRINT, "Print", "Print"},
    {K_PRINTNO, "Print#", "Print#"},
    {K_PRINTXY, "Printxy", "PrintXY"},
    {K_SPRINT, "SPrint", "Sprint"},
};

// The value an item prints: an operator prints as its own datatype, except
// parentheses, which show what they enclose.
void item_value(bnode* item, int& datatype, int& dim) {
  while (item->kind == K_OP && static_cast<bop*>(item)->op == OP_PAREN && item->first_child) item = item->first_child;
  if (item->kind == K_OP) {
    datatype = static_cast<bop*>(item)->datatype;
    dim = 0;
    return;
  }
  bexpr* v = item->kind == K_EXPR && item->first_child ? item->first_child->as_expr() : nullptr;
  if (!v) v = item->as_expr();
  datatype = v ? v->datatype : DT_VOID;
  dim = v ? v->dim : 0;
}

const char* specifier(int datatype, int dim) {
  if (datatype == DT_CHAR && dim == 1) return "%s";
  if (dim != 0) return nullptr;
  switch (datatype) {
    case DT_CHAR: return "%c";
    case DT_INT: return "%d";
    case DT_LONG: return "%ld";
    case DT_FIXED: return "%s";
    default: return nullptr;
  }
}

// The format string's specifiers, then ",", and each item as an argument.
// False when an item has no specifier: the run stops there.
bool plan_items(Context& ctx, Plan& p, const PrintForm& form, bnode* items) {
  bool failed = false;
  for_each_item(items, [&](bnode* item) {
    if (failed) return;
    if (item->kind != K_EXPR && item->kind != K_OP && item->kind != K_TERM) {
      p.fail(format_text("%s(%d) ERROR - Internal Error in %s - Expected expression got %s", ctx.file_name.c_str(), 0,
                         form.expression_name, kind_names[item->kind]));
      failed = true;
      return;
    }
    int datatype, dim;
    item_value(item, datatype, dim);
    const char* spec = specifier(datatype, dim);
    if (!spec) {
      p.fail(format_text("%s(%d) ERROR - Internal Error in %s - Illegal Datatype = %d[%d]\n", ctx.file_name.c_str(),
                         0, form.datatype_name, datatype, dim));
      failed = true;
      return;
    }
    p.text(spec);
  });
  if (failed) return false;
  p.text("\"");
  for_each_item(items, [&](bnode* item) {
    int datatype, dim;
    item_value(item, datatype, dim);
    p.text(",");
    if (datatype == DT_FIXED) {
      p.text("fixed_print(");
      p.node(item);
      p.text(",krn_decimals)");
    } else {
      p.node(item);
    }
  });
  return true;
}

struct bprintall : bnode {
  const PrintForm* form;
  explicit bprintall(const PrintForm* f) : bnode(f->kind), form(f) {}

  void plan(Context& ctx, Plan& p) override {
    bnode* items = first_child;
    switch (kind) {
      case K_PRINT:
        p.text("_print(\"");
        break;
      case K_PRINTNO:
        p.text("_printno(");
        p.node(first_child);
        p.text(",\"");
        items = first_child->next;
        break;
      case K_PRINTXY:
        p.text("_printxy(");
        p.node(first_child);
        p.text(",");
        p.node(first_child->next);
        p.text(",\"");
        items = first_child->next->next;
        break;
      case K_SPRINT:
        p.text("_sprint(");
        p.node(first_child);
        p.text(", \"");
        items = first_child->next;
        break;
    }
    if (plan_items(ctx, p, *form, items)) p.text(")");
  }
};

bnode* make_printing(Context& ctx, int form, std::initializer_list<bnode*> children) {
  bprintall* p = ctx.make<bprintall>(&print_forms[form]);
  for (bnode* c : children)
    if (c) p->add_child(c);
  return p;
}

// The size of a character variable's declaration, if it has one: a
// parameter and a FUNCTION's result variable have none.
bnode* declared_size(bnode* target) {
  if (target->kind != K_TERM) return nullptr;
  bnode* decl = static_cast<bterm*>(target)->decl;
  return decl && decl->kind == K_DIM ? decl->first_child : nullptr;
}

int datatype_of(bnode* n) { return n->as_expr() ? n->as_expr()->datatype : DT_VOID; }
int dim_of(bnode* n) { return n->as_expr() ? n->as_expr()->dim : 0; }

// INPUT and INPUTXY: children are x and y (INPUTXY), the target, and the
// prompt when one was written.
struct binput : bnode {
  explicit binput(int k) : bnode(k) {}

  void plan(Context&, Plan& p) override {
    bool xy = kind == K_INPUTXY;
    bnode* target = xy ? first_child->next->next : first_child;
    bnode* prompt = target->next;
    int datatype = datatype_of(target);
    bnode* size = datatype == DT_CHAR ? declared_size(target) : nullptr;
    bnode* length = nullptr;  // the string's length when reading a whole string
    if (size && size->kind == K_LIST) {
      if (dim_of(target) == 1) length = size->last_child;
    } else if (size && !target->first_child) {
      length = size;
    }
    const char* what = nullptr;
    switch (datatype) {
      case DT_CHAR: what = length ? "string" : "char"; break;
      case DT_INT: what = "int"; break;
      case DT_LONG: what = "long"; break;
      case DT_FIXED: what = "fixed"; break;
      default: return;  // refused when the statement was read
    }
    p.textf("%s%s(", xy ? "_inputxy_" : "_input_", what);
    if (xy) {
      p.node(first_child);
      p.text(",");
      p.node(first_child->next);
      p.text(",");
    }
    if (!length) p.text("&");
    p.node(target);
    p.text(",");
    if (size) {
      if (length) {
        p.node(length);
        p.text(",");
      } else {
        p.text("1,");
      }
    }
    if (prompt)
      p.node(prompt);
    else
      p.text("NULL");
    p.text(")");
  }
};

// The prompt is checked before what the target is (a target is never a
// literal: the grammar gives a name); a call made while the procedure was
// a placeholder is checked as int.
void check_input(Context& ctx, const char* statement, bnode* prompt, bnode* target) {
  const char* file = ctx.file_name.c_str();
  bexpr* t = target->as_expr();
  if (t && t->constant)
    fatal_error(ctx, "%s(%d) ERROR -lineno %d : Cannot use literal for %s statement", file, ctx.line, ctx.line,
                statement);
  if (prompt && datatype_of(prompt) != DT_CHAR)
    fatal_error(ctx, "%s(%d) ERROR - lineno %d : Cannot use non-string for %s prompt (datatype=%s)", file, ctx.line,
                ctx.line, statement, datatype_name(datatype_of(prompt)));
  int datatype = datatype_of(target);
  if (datatype == DT_VOID || datatype == DT_STRUCT)
    fatal_error(ctx, "%s(%d) ERROR - lineno %d : Cannot %s a value of datatype %s", file, ctx.line, ctx.line,
                statement, datatype_name(datatype));
  check_target(ctx, statement, target);
  bnode* size = declared_size(target);
  if (datatype == DT_CHAR && size && size->kind == K_LIST && dim_of(target) == 2)
    fatal_error(ctx, "%s(%d) ERROR - lineno %d : Cannot %s a whole two-dimensional array", file, ctx.line, ctx.line,
                statement);
  // Only a string declared with its size is read whole: a string parameter
  // has no size to bound the line, and other arrays take no line at all.
  bool string_with_size = datatype == DT_CHAR && size && dim_of(target) == 1;
  if (dim_of(target) != 0 && !string_with_size)
    fatal_error(ctx, "%s(%d) ERROR - lineno %d : Cannot %s a whole array whose size is not declared here", file,
                ctx.line, ctx.line, statement);
}

}  // namespace

bnode* make_print(Context& ctx, bnode* items) { return make_printing(ctx, 0, {items}); }

bnode* make_printno(Context& ctx, bnode* file, bnode* items) { return make_printing(ctx, 1, {file, items}); }

bnode* make_printxy(Context& ctx, bnode* x, bnode* y, bnode* items) {
  return make_printing(ctx, 2, {x, y, items});
}

bnode* make_sprint(Context& ctx, bnode* target, bnode* items) { return make_printing(ctx, 3, {target, items}); }

bnode* make_input(Context& ctx, bnode* prompt, bnode* target) {
  check_input(ctx, "INPUT", prompt, target);
  binput* n = ctx.make<binput>(K_INPUT);
  n->add_child(target);
  if (prompt) n->add_child(prompt);
  return n;
}

bnode* make_inputxy(Context& ctx, bnode* x, bnode* y, bnode* prompt, bnode* target) {
  check_input(ctx, "INPUTXY", prompt, target);
  binput* n = ctx.make<binput>(K_INPUTXY);
  n->add_child(x);
  n->add_child(y);
  n->add_child(target);
  if (prompt) n->add_child(prompt);
  return n;
}

}  // namespace bas2c
