// Expressions: terms, operators with their datatype rule and fixed-point
// arithmetic, string comparison and assignment, and the math functions.
#include <cstring>

#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

namespace {

int datatype_of(bnode* n) {
  bexpr* e = n ? n->as_expr() : nullptr;
  return e ? e->datatype : DT_VOID;
}

int dim_of(bnode* n) {
  bexpr* e = n ? n->as_expr() : nullptr;
  return e ? e->dim : 0;
}

// Operator texts and the names `print` shows, by operator code.
struct OpText {
  const char* prefix;  // before the left operand (or the only one)
  const char* infix;   // between the operands
  const char* suffix;  // after the right operand
};

bool known_op(int op) { return (op >= 0 && op <= 12) || (op >= 18 && op <= 22); }

OpText op_text(int op, bool fixed) {
  switch (op) {
    case OP_AND: return {"", "&&", ""};
    case OP_OR: return {"", "||", ""};
    case OP_NEQ: return {"", "!=", ""};
    case OP_LE: return {"", "<=", ""};
    case OP_GE: return {"", ">=", ""};
    case OP_GT: return {"", ">", ""};
    case OP_ASSIGN: return {"", "=", ""};
    case OP_LT: return {"", "<", ""};
    case OP_ADD: return {"", "+", ""};
    case OP_SUB: return {"", "-", ""};
    case OP_MUL: return fixed ? OpText{"fixed_multiply(", ",", ")"} : OpText{"", "*", ""};
    case OP_DIV: return fixed ? OpText{"fixed_divide(", ",", ")"} : OpText{"", "/", ""};
    case OP_PAREN: return {"", "(", ")"};
    case OP_EQ: return {"", "==", ""};
    case OP_NEG: return {"", "-", ""};
    case OP_PLUS: return {"", "+", ""};
    case OP_NOT: return {"", "!", ""};
    case OP_MOD: return {"", "%", ""};
    default: return {"", "", ""};
  }
}

const char* const op_print_names[23] = {
    "and", "or", "<>", "<=", ">=", ">", "=", "<", "+", "-", "*", "/",
    "(", ")", "[", "]", ",", "#", "==", "-", "+", "!", "%",
};

// String comparisons and assignment, by operator code.
const char* string_op_prefix(int op) {
  switch (op) {
    case OP_ASSIGN: return "strcpy(";
    case OP_EQ: return "(0==strcmp(";
    case OP_NEQ: return "(0!=strcmp(";
    case OP_LT: return "(0>strcmp(";
    case OP_GT: return "(0<strcmp(";
    case OP_LE: return "(0>=strcmp(";
    case OP_GE: return "(0<=strcmp(";
    default: return nullptr;
  }
}

// A string value: a char array of one open dimension, within any
// parentheses.
bool is_string(bnode* n) {
  while (n && n->kind == K_OP && static_cast<bop*>(n)->op == OP_PAREN) n = n->first_child;
  while (n && n->kind == K_EXPR && n->first_child) n = n->first_child;
  return datatype_of(n) == DT_CHAR && dim_of(n) == 1 && !(n && n->kind == K_OP);
}

// An operator that strings do not have (s + t) on a string: refused when
// it is written.
bool is_string_operation(bnode* n) {
  while (n && n->kind == K_OP && static_cast<bop*>(n)->op == OP_PAREN) n = n->first_child;
  return n && n->kind == K_OP && n->first_child != n->last_child && is_string(n->first_child) &&
         !string_op_prefix(static_cast<bop*>(n)->op);
}

// Math functions the runtime has a fixed-point form of.
const char* math_opening(const char* name) {
  static const struct { const char* name; const char* text; } fixed_forms[] = {
      {"sqrt", "fixed_sqrt("}, {"sin", "fixed_sin("}, {"cos", "fixed_cos("},
      {"tan", "fixed_tan("}, {"inv", "fixed_reciprocal("},
  };
  for (const auto& f : fixed_forms)
    if (strcmp(name, f.name) == 0) return f.text;
  return nullptr;
}

struct bmath : bexpr {
  const char* name = "";
  bmath() : bexpr(K_MATH) {}
  void plan(Context& ctx, Plan& p) override;
  void print(Context& ctx) override;
};

}  // namespace

// The datatype an operator converts its operands to, or kAsTheyAre.
int operand_datatype(const bop* n) {
  switch (n->op) {
    case OP_AND: case OP_OR: case OP_NOT:
      return kAsTheyAre;  // a value's truth is its being non-zero, fixed or not
    case OP_NEQ: case OP_LE: case OP_GE: case OP_GT: case OP_LT: case OP_EQ:
      // A comparison with a fixed operand compares fixed values.
      for (bnode* c = n->first_child; c; c = c->next)
        if (datatype_of(c) == DT_FIXED) return DT_FIXED;
      return DT_INT;
    default:
      return n->datatype;
  }
}

int operator_datatype(int op, bnode* left, bnode* right) {
  int l = datatype_of(left), r = datatype_of(right);
  switch (op) {
    case OP_AND: case OP_OR: case OP_NEQ: case OP_LE: case OP_GE: case OP_GT:
    case OP_LT: case OP_EQ: case OP_NOT:
      return DT_INT;
    case OP_ASSIGN:
      return l;
    case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD:
      return l > r ? l : r;
    case OP_PAREN: case OP_NEG: case OP_PLUS:
      return r;
    default:
      return -1;
  }
}

void bexpr::plan(Context&, Plan& p) {
  bnode* child = first_child;
  if (!child) return;
  if (parent && parent->kind == K_OP)
    p.converted(child, operand_datatype(static_cast<bop*>(parent)));
  else
    p.node(child);
}

void bterm::plan(Context&, Plan& p) {
  if (decl && decl->kind == K_PARAM && static_cast<bparam*>(decl)->by_ref == 1) {
    p.text("(*");
    p.text(text);
    p.text(")");
  } else if (decl) {
    p.text(text);
  } else if (datatype == DT_CHAR && constant == 1 && dim == 0) {
    if (text[0] == '\'')
      p.text("'\\''");
    else
      p.copy(std::string{'\'', text[0], '\''});
  } else if (datatype == DT_FIXED && constant == 1 && dim == 0) {
    p.text("fixed_from_string(\"");
    p.text(text);
    p.text("\")");
  } else {
    p.text(text);
  }
  for (bnode* c = first_child; c; c = c->next) {
    if (is_expression(c)) {
      p.text("[");
      p.node(c);
      p.text("]");
    } else if (c->kind == K_LIST) {
      p.text("[");
      if (c->first_child) p.node(c->first_child);
      p.text("][");
      if (c->last_child) p.node(c->last_child);
      p.text("]");
    } else if (c->kind == K_TERM) {
      p.text(".");
      p.node(c);
    }
  }
}

void bop::print(Context& ctx) {
  ctx.diag += format_text("%d: bop '%s' this->datatype=%s\n", kind,
                          op >= 0 && op <= 22 ? op_print_names[op] : "?", datatype_name(datatype));
}

void bop::plan(Context& ctx, Plan& p) {
  bnode* left = first_child;
  bnode* right = last_child;
  bool two = left != right;
  bool fixed = datatype == DT_FIXED;
  if (!known_op(op)) {
    dump(ctx);
    fatal_error(ctx, "%s(%d) ERROR - Internal error - illegal op1 %d", ctx.file_name.c_str(), 0, op);
  }
  OpText t = op_text(op, fixed);
  int operands = operand_datatype(this);
  p.text(t.prefix);
  if (two && left) {
    if (datatype_of(left) == DT_CHAR && dim_of(left) == 1) {
      // A string operation.
      const char* prefix = string_op_prefix(op);
      if (!prefix) {
        p.fail(format_text("%s(%d) ERROR - Internal error - illegal string op %d", ctx.file_name.c_str(), 0, op));
        return;
      }
      p.text(prefix);
      p.node(left);
      p.text(",");
      p.node(right);
      p.text(op == OP_ASSIGN ? ")" : "))");
      return;
    }
    if (left->kind == K_EXPR)
      p.node(left);
    else
      p.converted(left, operands);
  }
  // A prefix "-" after a "-" (or "+" after "+") would make "--" or "++".
  if ((op == OP_NEG || op == OP_PLUS) && ctx.out->last() == t.infix[0]) p.text(" ");
  p.text(t.infix);
  if (right) {
    if (right->kind == K_EXPR)
      p.node(right);
    else
      p.converted(right, operands);
  }
  p.text(t.suffix);
}

bnode* make_operator(Context& ctx, bnode* left, int op, bnode* right) {
  bop* n = ctx.make<bop>();
  n->op = op;
  if (left) n->add_child(left);
  if (right) n->add_child(right);
  int datatype = operator_datatype(op, left, right);
  if (datatype < 0) fatal_error(ctx, "%s(%d) ERROR - Internal Error - bad Op", ctx.file_name.c_str(), ctx.line);
  // strcpy and strcmp take a string on the right too (parentheses show what
  // they enclose); a string operator there is refused when it is written.
  if (left && string_op_prefix(op) && is_string(left) && !is_string(right) && !is_string_operation(right))
    fatal_error(ctx, "%s(%d) ERROR - a string can only be compared with or set to a string", ctx.file_name.c_str(),
                ctx.line);
  n->datatype = static_cast<int16_t>(datatype);
  return n;
}

// A call built before its procedure's definition was typed int; once the
// definition is known, the call takes the procedure's datatype, and every
// expression above it is typed again, bottom up, up to the first node whose
// datatype does not depend on its operands (a statement, an argument list)
// or does not change.
void type_early_calls(Context& ctx) {
  for (bfunccall* call : ctx.early_calls) {
    bfunction* f = call->callee;
    if (f->is_placeholder() || f->datatype == DT_VOID || call->datatype == f->datatype) continue;
    call->datatype = static_cast<int16_t>(f->datatype);
    for (bnode* n = call->parent; n && (n->kind == K_EXPR || n->kind == K_OP); n = n->parent) {
      auto* e = static_cast<bexpr*>(n);
      int datatype = n->kind == K_EXPR
                         ? datatype_of(n->first_child)
                         : operator_datatype(static_cast<bop*>(n)->op, n->first_child != n->last_child ? n->first_child : nullptr,
                                             n->last_child);
      if (datatype == e->datatype) break;
      e->datatype = static_cast<int16_t>(datatype);
    }
  }
}

void bmath::print(Context& ctx) { ctx.diag += format_text("%d bmath: %s\n", kind, name); }

// The datatype a math function takes its numbers in: int for ABS and RND,
// none for the text of STRINGWIDTH and STRINGHEIGHT, DOUBLE for the rest.
int math_argument_datatype(const char* name, int datatype) {
  if ((strcmp(name, "abs") == 0 && datatype == DT_INT) || strcmp(name, "rnd") == 0) return DT_INT;
  if (strcmp(name, "stringwidth") == 0 || strcmp(name, "stringheight") == 0) return kAsTheyAre;
  return DT_FIXED;
}

void bmath::plan(Context&, Plan& p) {
  if (const char* opening = math_opening(name))
    p.text(opening);
  else
    p.textf("_%s(", name);
  // Each argument is converted to the datatype the function takes.
  int argument = math_argument_datatype(name, datatype);
  for (bnode* c = first_child; c; c = c->next) {
    if (c != first_child) p.text(",");
    p.converted(c, argument);
  }
  p.text(")");
}

bnode* make_math(Context& ctx, const char* name, bnode* arg1, bnode* arg2, int datatype) {
  bmath* m = ctx.make<bmath>();
  m->name = name;  // one of the grammar's fixed names
  m->datatype = static_cast<int16_t>(datatype);
  if (arg1) m->add_child(arg1);
  if (arg2) m->add_child(arg2);
  return m;
}

bnode* make_literal(Context& ctx, const char* text, int datatype) {
  return make_term(ctx, text, datatype, 1, 0);
}

bnode* make_string_literal(Context& ctx, const char* text) {
  return make_term(ctx, prepare_string_literal(ctx, text), DT_CHAR, 1, 1);
}

bnode* make_constant(Context& ctx, const char* text) { return make_term(ctx, text, DT_INT, 1, 0); }

}  // namespace bas2c
