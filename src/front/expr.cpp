// Builders of lists, statements and expressions: terms, operators with
// their datatype rule, and the math functions.
#include <algorithm>
#include <cstring>
#include <string>

#include "front/front.h"

namespace bas2c {

NodeRef append_to_list(Front& f, NodeRef left, NodeRef right) {
  Tree& tree = f.tree;
  // A sequence that begins with an empty item is not valid source.
  if (!left) fail(f, M_PARSE_ERROR, "");
  left = finish_expression(f, left);
  right = finish_expression(f, right);
  if (tree[left].kind == K_LIST) {
    ListView list(tree, left);
    tree[list.last()].next = right;
    list.set_last(right);
    return left;
  }
  NodeRef list = tree.make(K_LIST);
  tree[list].datatype = DT_FIXED;
  ListView(tree, list).make(left, right);
  return list;
}

NodeRef wrap_statement(Front& f, NodeRef node) {
  f.tree[node].flags |= F_STATEMENT;
  return node;
}

NodeRef make_term(Front& f, TextRef text, int datatype, int constant, int dim) {
  NodeRef t = f.tree.make(K_TERM);
  TermView(f.tree, t).set_text(text);
  bnode& n = f.tree[t];
  n.datatype = static_cast<uint8_t>(datatype);
  if (constant) n.flags |= F_CONSTANT;
  n.dim = static_cast<int8_t>(dim);
  return t;
}

NodeRef make_literal(Front& f, TextRef text, int datatype) {
  // A whole number past the int's range is a long in C, and typed so; past
  // the long's it is no number C has.
  if (datatype == DT_INT) {
    std::string_view digits = f.tree.text_of(text, f.ctx.names);
    size_t start = std::min(digits.find_first_not_of('0'), digits.size());
    std::string_view value = digits.substr(start);
    auto above = [&](std::string_view limit) {
      return value.size() > limit.size() || (value.size() == limit.size() && value > limit);
    };
    if (above("9223372036854775807"))
      fail(f, M_NUMBER_TOO_LARGE, std::string(digits).c_str());
    if (above("2147483647")) datatype = DT_LONG;
  }
  return make_term(f, text, datatype, 1, 0);
}

bool is_string(const Tree& tree, NodeRef n) {
  n = within_parentheses(tree, n);
  return n && tree[n].kind != K_OP && tree[n].datatype == DT_CHAR && tree[n].dim == 1;
}

bool is_single_number(const Tree& tree, NodeRef n) {
  const bnode& node = tree[within_parentheses(tree, n)];
  return node.datatype >= DT_CHAR && node.datatype <= DT_FIXED && (node.kind == K_OP || node.dim == 0);
}

std::string Place::text() const {
  return std::strstr(pattern, "%s") ? format_text(pattern, word, number) : format_text(pattern, number);
}

void need_number(Front& f, NodeRef n, const Place& place) {
  if (is_single_number(f.tree, n)) return;
  const bnode& node = f.tree[n];
  if (node.kind == K_FUNCCALL && node.datatype == DT_VOID)
    fail_node(f, n, M_SUB_HAS_NO_VALUE, f.ctx.names.text(f.program.procedures[CallView(f.tree, n).procedure()].name));
  fail_node(f, n, M_NEEDS_NUMBER, place.text().c_str());
}

void need_string(Front& f, NodeRef n, const Place& place) {
  if (!is_string(f.tree, n)) fail_node(f, n, M_NEEDS_STRING, place.text().c_str());
}

bool is_variable(const Tree& tree, NodeRef n) {
  return tree[n].kind == K_TERM && TermView(tree, n).decl() && !(tree[n].flags & F_CONSTANT);
}

void need_string_variable(Front& f, NodeRef n, const Place& place) {
  if (!is_variable(f.tree, n) || !is_string(f.tree, n))
    fail_node(f, n, M_NEEDS_STRING_VARIABLE, place.text().c_str());
}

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

namespace {

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Why a literal written as C text (OPTION C_STRINGS) is not a C string
// literal, or null when it is one: a backslash escapes what follows it, so
// a last lone backslash would take the closing quote, and \x, \u and \U
// need their digits.
const char* c_literal_fault(std::string_view literal) {
  std::string_view body = literal.substr(1, literal.size() - 2);
  for (size_t i = 0; i < body.size(); i++) {
    if (body[i] != '\\') continue;
    if (++i == body.size()) return "it ends in a backslash, which would take its closing quote";
    char c = body[i];
    if (c == 'x' && (i + 1 == body.size() || !is_hex_digit(body[i + 1]))) return "\\x needs hexadecimal digits";
    if (c == 'u' || c == 'U') {
      size_t digits = c == 'u' ? 4 : 8;
      if (body.size() - i - 1 < digits ||
          !std::all_of(body.begin() + i + 1, body.begin() + i + 1 + digits, is_hex_digit))
        return c == 'u' ? "\\u needs 4 hexadecimal digits" : "\\U needs 8 hexadecimal digits";
      unsigned long code = std::stoul(std::string(body.substr(i + 1, digits)), nullptr, 16);
      if ((code < 0xA0 && code != 0x24 && code != 0x40 && code != 0x60) || (code >= 0xD800 && code <= 0xDFFF))
        return "its universal character name is one C does not accept";
      i += digits;
    }
  }
  return nullptr;
}

}  // namespace

NodeRef make_string_literal(Front& f, std::string_view text) {
  if (f.ctx.opt.c_strings == 1)
    if (const char* fault = c_literal_fault(text))
      fail(f, M_C_STRING_LITERAL, std::string(text).c_str(), fault);
  return make_term(f, f.tree.text(prepare_string_literal(f.ctx.opt, text)), DT_CHAR, 1, 1);
}

NodeRef make_constant(Front& f, std::string_view text) { return make_term(f, f.tree.text(text), DT_INT, 1, 0); }

NodeRef make_runtime_constant(Front& f, uint32_t name) {
  std::string text = f.ctx.names.text(name);
  upper_name(text.data());
  // A name the runtime does not define would be an undeclared name in C.
  if (!find_constant(text))
    fail(f, M_UNKNOWN_CONSTANT, text.c_str());
  return make_constant(f, text);
}

namespace {

// The operators that strings have: assignment and the comparisons.
bool is_string_operator(int op) { return !op_info[op].strings.empty(); }

bool is_prefix(int op) { return op == OP_NEG || op == OP_PLUS || op == OP_NOT; }

// An operator that strings do not have (s + t) on a string: refused when
// it is written.
bool is_string_misuse(const Tree& tree, NodeRef n) {
  n = within_parentheses(tree, n);
  if (!n || tree[n].kind != K_OP) return false;
  OperatorView op(tree, n);
  return op.left() && is_string(tree, op.left()) && !is_string_operator(op.op());
}

// An operator still in the grammar's shape.
bool is_ungrouped(const Tree& tree, NodeRef n) { return tree[n].kind == K_OP && (tree[n].flags & F_UNGROUPED); }

// Strings are compared with and set to strings only: strcpy and strcmp
// take a string on both sides, and a number never stands for one.
void check_string_operands(Front& f, int op, NodeRef left, NodeRef right) {
  if (!left || !is_string_operator(op)) return;
  const Tree& tree = f.tree;
  bool left_string = is_string(tree, left), right_string = is_string(tree, right);
  if (left_string == right_string || is_string_misuse(tree, left) || is_string_misuse(tree, right)) return;
  fail_node(f, left_string ? right : left, M_STRING_OPERANDS);
}

// A string written directly on the left of an operator: the writer takes
// the operator as a string operation.
bool is_string_on_the_left(const Tree& tree, NodeRef n) {
  return tree[n].kind != K_OP && tree[n].datatype == DT_CHAR && tree[n].dim == 1;
}

// The operands of arithmetic, logical operators and comparisons are single
// numbers, but for comparisons of two strings; an operator that strings do
// not have, written on a string, is refused when it is written.
void check_number_operands(Front& f, int op, NodeRef left, NodeRef right) {
  const Tree& tree = f.tree;
  if (op == OP_PAREN || op == OP_ASSIGN) return;
  if (left && is_string(tree, left) && is_string(tree, right) && is_string_operator(op)) return;
  // Strings have no other operators.
  if (left && is_string_on_the_left(tree, left) && !is_string_operator(op)) {
    try {
      fail_node(f, left, M_STRING_OPERATOR, op);
    } catch (Failure& failure) {
      if (op == OP_ADD) failure.notes.push_back({failure.where, "strings are joined with SPRINT" + reference("joining-strings")});
      throw;
    }
  }
  Place place("an operand of %s", op_info[op].source);
  if (left) need_number(f, left, place);
  need_number(f, right, place);
}

// The type a record value is of: the TYPE of its variable, or of the last
// member of its chain.
uint32_t record_type(Front& f, NodeRef term) {
  if (f.tree[term].kind != K_TERM || !TermView(f.tree, term).variable()) return 0;
  uint32_t type = f.program.variables[TermView(f.tree, term).variable()].type;
  // Each member is found in the TYPE of the one before it.
  for (NodeRef member = TermView(f.tree, term).member(); member && type; member = TermView(f.tree, member).member())
    type = f.program.variables[find_member(f, type, TermView(f.tree, member).name())].type;
  return type;
}

// The left of "=" is a variable, an element or a member (or ERROR), and
// takes a value of its kind: a string a string, a number a number, a record
// a record of its TYPE; a whole array takes nothing.
void check_assignment(Front& f, NodeRef left, NodeRef right) {
  const Tree& tree = f.tree;
  const bnode& l = tree[left];
  check_target(f, "an assignment", left);
  std::string_view text = l.kind == K_TERM ? f.tree.text_of(TermView(tree, left).text(), f.ctx.names) : "";
  bool error_variable = l.kind == K_TERM && (l.flags & F_CONSTANT) && text == "error";
  if (!is_variable(tree, left) && !(l.flags & F_RESULT) && !error_variable) {
    if (l.kind == K_FUNCCALL && l.datatype == DT_VOID) need_number(f, left, "");
    fail_node(f, left, M_ASSIGNMENT_TARGET);
  }
  if (is_string(tree, left)) return;  // strings were checked with the other string operations
  if (l.datatype == DT_STRUCT && l.dim == 0) {
    if (tree[right].datatype != DT_STRUCT || tree[right].dim != 0 || record_type(f, left) != record_type(f, right))
      fail_node(f, right, M_RECORD_ASSIGNMENT);
    return;
  }
  if (l.dim != 0)
    fail_node(f, left, M_ARRAY_ASSIGNMENT, std::string(text).c_str());
  need_number(f, right, "the value set by =");
}

// Sets the datatype of an operator whose operands are final, and checks
// them.
void complete_operator(Front& f, NodeRef n) {
  Tree& tree = f.tree;
  OperatorView view(tree, n);
  int op = view.op();
  NodeRef left = view.left(), right = view.right();
  int datatype = operator_datatype(tree, op, left, right);
  if (datatype < 0) fail(f, M_BAD_OPERATOR);
  check_string_operands(f, op, left, right);
  if (op == OP_ASSIGN)
    check_assignment(f, left, right);
  else
    check_number_operands(f, op, left, right);
  tree[n].datatype = static_cast<uint8_t>(datatype);
}

// Makes `op` the operator over the operands on top of `operands`.
void apply_operator(Front& f, std::vector<NodeRef>& operands, NodeRef op) {
  Tree& tree = f.tree;
  NodeRef right = operands.back(), left = 0;
  operands.pop_back();
  tree[right].next = 0;
  if (!is_prefix(OperatorView(tree, op).op())) {
    left = operands.back();
    operands.pop_back();
  }
  OperatorView(tree, op).set_operands(left, right);
  // An infix operator's expression begins with its left operand.
  if (left) tree.set_position(op, tree.position(left));
  tree[op].flags &= static_cast<uint8_t>(~F_UNGROUPED);
  complete_operator(f, op);
  operands.push_back(op);
}

}  // namespace

NodeRef make_operator(Front& f, NodeRef left, int op, NodeRef right) {
  Tree& tree = f.tree;
  if (op < 0 || op >= OP_COUNT) fail(f, M_BAD_OPERATOR);
  // Assignment and parentheses take a whole expression on their right;
  // the other operators are grouped when their expression is whole.
  bool grouped_later = op_info[op].binding > 0;
  if (!grouped_later) right = finish_expression(f, right);
  NodeRef n = tree.make(K_OP);
  OperatorView view(tree, n);
  view.set_op(op);
  view.set_operands(left, right);
  if (grouped_later) {
    // Typed as written until it is grouped.
    tree[n].flags |= F_UNGROUPED;
    tree[n].datatype = static_cast<uint8_t>(std::max(0, operator_datatype(tree, op, left, right)));
  } else {
    complete_operator(f, n);
  }
  return n;
}

// The grammar gives a comparison only the operand written just before it
// and lets AND, OR and = bind tighter than arithmetic; C, which reads the
// text, groups by its own precedence. The operators of a whole expression
// are taken in source order and grouped again as C groups them, so that
// datatypes, conversions and string operations are decided on the tree
// that C computes.
NodeRef finish_expression(Front& f, NodeRef root) {
  Tree& tree = f.tree;
  if (!root || !is_ungrouped(tree, root)) return root;
  // The operands and operators in source order, by a walk with a stack of
  // its own: a prefix operator before its operand, an infix one between.
  Front::Regrouping& r = f.regrouping;
  std::vector<NodeRef>& items = r.items;
  items.clear();
  r.walk.assign(1, {root, false});
  while (!r.walk.empty()) {
    Front::Regrouping::Visit v = r.walk.back();
    r.walk.pop_back();
    if (v.between || !is_ungrouped(tree, v.node)) {
      items.push_back(v.node);
      continue;
    }
    OperatorView op(tree, v.node);
    if (!op.left()) {
      items.push_back(v.node);
      r.walk.push_back({op.right(), false});
    } else {
      r.walk.insert(r.walk.end(), {{op.right(), false}, {v.node, true}, {op.left(), false}});
    }
  }
  // Grouped by binding, left to right within a level; a prefix operator
  // binds tightest, to what follows it.
  std::vector<NodeRef>& operands = r.operands;
  std::vector<NodeRef>& operators = r.operators;
  operands.clear();
  operators.clear();
  for (NodeRef item : items) {
    if (!is_ungrouped(tree, item)) {
      operands.push_back(item);
      continue;
    }
    int op = OperatorView(tree, item).op();
    if (!is_prefix(op)) {
      int binding = op_info[op].binding;
      while (!operators.empty() && op_info[OperatorView(tree, operators.back()).op()].binding >= binding) {
        apply_operator(f, operands, operators.back());
        operators.pop_back();
      }
    }
    operators.push_back(item);
  }
  while (!operators.empty()) {
    apply_operator(f, operands, operators.back());
    operators.pop_back();
  }
  NodeRef result = operands.back();
  tree[result].next = 0;
  return result;
}

NodeRef make_math(Front& f, MathFunction function, NodeRef arg1, NodeRef arg2) {
  Tree& tree = f.tree;
  arg1 = finish_expression(f, arg1);
  arg2 = finish_expression(f, arg2);
  // The numeric functions take single numbers; STRINGWIDTH and
  // STRINGHEIGHT a string.
  bool text = math_info[function].argument == DT_VOID;
  for (NodeRef arg : {arg1, arg2}) {
    if (!arg) continue;
    if (text && !is_string(tree, arg))
      fail_node(f, arg, M_MATH_NEEDS_STRING, math_info[function].keyword);
    if (!text && !is_single_number(tree, arg))
      fail_node(f, arg, M_MATH_NEEDS_NUMBER, math_info[function].keyword);
  }
  NodeRef m = tree.make(K_MATH);
  MathView math(tree, m);
  math.set_function(function);
  math.set_arguments(arg1, arg2);
  tree[m].datatype = static_cast<uint8_t>(math_datatype(tree, function, arg1));
  return m;
}

}  // namespace bas2c
