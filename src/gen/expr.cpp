// The C text of expressions: terms, operators with fixed-point arithmetic
// and conversions, string comparison and assignment, the math functions,
// and lists.
#include "gen/gen.h"

namespace bas2c {

namespace {

// The datatype an operator converts its operands to, or kAsTheyAre.
int operand_datatype(Gen& g, const OperatorView& n) {
  switch (n.op()) {
    case OP_AND: case OP_OR: case OP_NOT:
      return kAsTheyAre;  // a value's truth is its being non-zero, fixed or not
    case OP_NEQ: case OP_LE: case OP_GE: case OP_GT: case OP_LT: case OP_EQ:
      // A comparison with a fixed operand compares fixed values.
      if ((n.left() && g.tree[n.left()].datatype == DT_FIXED) || g.tree[n.right()].datatype == DT_FIXED) return DT_FIXED;
      return DT_INT;
    default:
      return n.datatype();
  }
}

}  // namespace

void write_nothing(Gen&, NodeRef, Plan&) {}

void write_term(Gen& g, NodeRef r, Plan& p) {
  TermView term(g.tree, r);
  const bnode& n = term.node();
  std::string_view text = g.tree.text_of(term.text(), g.ctx.names);
  if (n.flags & F_BY_REF) {
    p.text("(*");
    p.text(text);
    p.text(")");
  } else if (n.flags & F_RESULT) {
    p.text("_");
    p.text(text);
  } else if (term.decl()) {
    p.text(text);
  } else if (n.datatype == DT_CHAR && (n.flags & F_CONSTANT) && n.dim == 0) {
    // A character literal; the apostrophe is the one character escaped.
    if (!text.empty() && text[0] == '\'')
      p.text("'\\''");
    else
      p.copy(std::string{'\'', text.empty() ? '\0' : text[0], '\''});
  } else if (n.datatype == DT_FIXED && (n.flags & F_CONSTANT) && n.dim == 0) {
    p.text("fixed_from_string(\"");
    p.text(text);
    p.text("\")");
  } else {
    p.text(text);
  }
  // Subscripts, then the member.
  for (NodeRef c = term.first(); c; c = g.tree[c].next) {
    if (term.is_member_term(c)) {
      p.text(".");
      p.node(c);
    } else if (g.tree[c].kind == K_LIST) {
      ListView pair(g.tree, c);
      p.text("[");
      p.converted(pair.items(), DT_INT);
      p.text("][");
      p.converted(pair.last(), DT_INT);
      p.text("]");
    } else {
      p.text("[");
      p.converted(c, DT_INT);
      p.text("]");
    }
  }
}

void write_op(Gen& g, NodeRef r, Plan& p) {
  OperatorView n(g.tree, r);
  NodeRef left = n.left(), right = n.right();
  bool fixed = n.datatype() == DT_FIXED;
  int op = n.op();
  if (op >= OP_COUNT || op_info[op].text.empty()) {
    dump_node(g.ctx, g.tree, g.program, r);
    p.fail(g.ctx, M_ILLEGAL_OPERATOR, op);
    return;
  }
  bool call = fixed && (op == OP_MUL || op == OP_DIV);
  if (call) p.text(op == OP_MUL ? "fixed_multiply(" : "fixed_divide(");
  int operands = operand_datatype(g, n);
  if (left) {
    const bnode& l = g.tree[left];
    if (l.datatype == DT_CHAR && l.dim == 1) {
      // A string operation: a call, closed by as many ")" as it opens.
      std::string_view strings = op_info[op].strings;
      if (strings.empty()) {
        p.fail(g.ctx, M_STRING_OPERATOR, op);
        return;
      }
      p.text(strings);
      p.node(left);
      p.text(",");
      p.node(right);
      for (char c : strings)
        if (c == '(') p.text(")");
      return;
    }
    p.converted(left, operands);
  }
  // A prefix "-" after a "-" (or "+" after "+") would make "--" or "++".
  if ((op == OP_NEG || op == OP_PLUS) && g.out->last() == op_info[op].text[0]) p.text(" ");
  p.text(call ? "," : op_info[op].text);
  p.converted(right, operands);
  if (call || op == OP_PAREN) p.text(")");
}

void write_math(Gen& g, NodeRef r, Plan& p) {
  MathView n(g.tree, r);
  const MathInfo& info = math_info[n.function()];
  // INT of a whole number is that number.
  if (n.function() == M_INT && g.tree[n.argument()].datatype != DT_FIXED) {
    p.text("(");
    p.node(n.argument());
    p.text(")");
    return;
  }
  p.text(info.function);
  // Each argument is converted to the datatype the function takes.
  int argument = info.argument == DT_VOID ? kAsTheyAre : info.argument;
  for (NodeRef c = n.argument(); c; c = g.tree[c].next) {
    if (c != n.argument()) p.text(",");
    p.converted(c, argument);
  }
  p.text(")");
}

void write_list(Gen& g, NodeRef r, Plan& p) {
  for (NodeRef c = ListView(g.tree, r).items(); c; c = g.tree[c].next) {
    p.node(c);
    p.text(",");
  }
}

}  // namespace bas2c
