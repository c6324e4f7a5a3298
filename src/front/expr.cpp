// Builders of lists, statements and expressions: terms, operators with
// their datatype rule, and the math functions.
#include "front/front.h"

namespace bas2c {

NodeRef append_to_list(Front& f, NodeRef left, NodeRef right) {
  Tree& tree = f.tree;
  // A sequence that begins with an empty item is not valid source.
  if (!left) parse_error(f, "parse error");
  if (tree[left].kind == K_LIST) {
    tree[tree[left].b].next = right;
    tree[left].b = right;
    return left;
  }
  NodeRef list = tree.make(K_LIST);
  tree[list].datatype = DT_FIXED;
  tree[list].first = left;
  tree[left].next = right;
  tree[list].b = right;
  return list;
}

NodeRef wrap_statement(Front& f, NodeRef node) {
  f.tree[node].flags |= F_STATEMENT;
  return node;
}

NodeRef make_term(Front& f, TextRef text, int datatype, int constant, int dim) {
  NodeRef t = f.tree.make(K_TERM);
  bnode& n = f.tree[t];
  n.a = text;
  n.datatype = static_cast<uint8_t>(datatype);
  if (constant) n.flags |= F_CONSTANT;
  n.dim = static_cast<int8_t>(dim);
  return t;
}

NodeRef make_literal(Front& f, TextRef text, int datatype) { return make_term(f, text, datatype, 1, 0); }

std::string prepare_string_literal(const Options& opt, std::string_view text) {
  if (opt.c_strings == 1) return std::string(text);
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    out.push_back(c);
    if (c == '\\') out.push_back('\\');
  }
  return out;
}

NodeRef make_string_literal(Front& f, std::string_view text) {
  return make_term(f, f.tree.text(prepare_string_literal(f.ctx.opt, text)), DT_CHAR, 1, 1);
}

NodeRef make_constant(Front& f, std::string_view text) { return make_term(f, f.tree.text(text), DT_INT, 1, 0); }

namespace {

// The operators that strings have: assignment and the comparisons.
bool is_string_operator(int op) {
  switch (op) {
    case OP_ASSIGN: case OP_EQ: case OP_NEQ: case OP_LT: case OP_GT: case OP_LE: case OP_GE:
      return true;
    default:
      return false;
  }
}

// What parentheses enclose.
NodeRef within_parentheses(const Tree& tree, NodeRef n) {
  while (n && tree[n].kind == K_OP && tree[n].a == OP_PAREN) n = tree[n].first;
  return n;
}

// A string value: a char array of one open dimension.
bool is_string(const Tree& tree, NodeRef n) {
  n = within_parentheses(tree, n);
  return n && tree[n].kind != K_OP && tree[n].datatype == DT_CHAR && tree[n].dim == 1;
}

// An operator that strings do not have (s + t) on a string: refused when
// it is written.
bool is_string_misuse(const Tree& tree, NodeRef n) {
  n = within_parentheses(tree, n);
  return n && tree[n].kind == K_OP && tree[n].first && tree[tree[n].first].next && is_string(tree, tree[n].first) &&
         !is_string_operator(static_cast<int>(tree[n].a));
}

}  // namespace

NodeRef make_operator(Front& f, NodeRef left, int op, NodeRef right) {
  Tree& tree = f.tree;
  NodeRef n = tree.make(K_OP);
  tree[n].a = static_cast<uint32_t>(op);
  if (left) {
    tree[n].first = left;
    tree[left].next = right;
  } else {
    tree[n].first = right;
  }
  int datatype = operator_datatype(tree, op, left, right);
  if (datatype < 0) fatal_error("%s(%d) ERROR - Internal Error - bad Op", f.file(), f.ctx.line);
  // strcpy and strcmp take a string on the right too.
  if (left && is_string_operator(op) && is_string(tree, left) && !is_string(tree, right) && !is_string_misuse(tree, right))
    fatal_error("%s(%d) ERROR - a string can only be compared with or set to a string", f.file(), f.ctx.line);
  tree[n].datatype = static_cast<uint8_t>(datatype);
  return n;
}

NodeRef make_math(Front& f, MathFunction function, NodeRef arg1, NodeRef arg2) {
  Tree& tree = f.tree;
  NodeRef m = tree.make(K_MATH);
  tree[m].a = function;
  tree[m].datatype = math_info[function].datatype;
  tree[m].first = arg1;
  if (arg2) tree[arg1].next = arg2;
  return m;
}

}  // namespace bas2c
