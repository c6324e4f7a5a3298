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
