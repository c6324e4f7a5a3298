// The tables of kinds, operators, math functions and runtime calls; the
// node stores; the program's declarations.
#include <algorithm>
#include <cstring>

#include "tree/tree.h"

namespace bas2c {

// Builds the lookup tables from the .def files with X-macros, so each table follows its file's
// order, and holds the index-based Tree used by later passes. Nodes live in two vectors: the
// current unit's, which release() can cut back to an earlier size, and those copied by keep(),
// whose references carry the kLasting bit. Entry 0 of each vector is a blank node, so reference 0
// means none and ends every child chain. Text references carry kNameText or kKeptText to say which
// store holds them. Views link children, and the typing functions give operators, math calls and
// procedure calls their datatypes bottom up.
const char* const kind_names[KIND_COUNT] = {
#define KIND(e, name, writer) name,
#include "tree/kinds.def"
#undef KIND
};

const OpInfo op_info[OP_COUNT] = {
#define OP(e, name, source, text, strings, binding) {name, source, text, strings, binding},
#include "tree/ops.def"
#undef OP
};

const MathInfo math_info[M_COUNT] = {
#define MATH(e, name, datatype, function, argument) {name, datatype, function, argument, #e},
#include "tree/math.def"
#undef MATH
};

const CallInfo call_info[RC_COUNT] = {
#define CALL(e, word, cls, kind, head, arity, arguments, fills, no_args, tail, int_value, expr_print) \
  {word, cls, K_##kind, head, arity, arguments, fills, no_args, tail, int_value, expr_print},
#include "tree/calls.def"
#undef CALL
};

const ConstantInfo* find_constant(std::string_view name) {
  static const ConstantInfo constants[] = {
#define CONSTANT(name, value) {#name, value},
#include "tree/constants.def"
#undef CONSTANT
  };
  for (const ConstantInfo& c : constants)
    if (c.name == name) return &c;
  return nullptr;
}

// Fills are separated by '|', and position n skips n bars: for "a|b|c", 1 gives "b", 2 gives "c"
// and 3 gives an empty view.
std::string_view call_fill(RuntimeCall row, int position) {
  std::string_view fills = call_info[row].fills;
  for (int i = 0; i < position; i++) {
    size_t bar = fills.find('|');
    if (bar == std::string_view::npos) return {};
    fills.remove_prefix(bar + 1);
  }
  return fills.substr(0, fills.find('|'));
}

// There is one character per position, except that '*' makes the character after it apply to its
// own position and to every later one. For "ab*c", positions 2 and 7 both give 'c'; without a
// star, a position past the end gives 0.
char call_argument(RuntimeCall row, int position) {
  std::string_view kinds = call_info[row].arguments;
  size_t star = kinds.find('*');
  if (star != std::string_view::npos && static_cast<size_t>(position) >= star) return kinds[star + 1];
  return static_cast<size_t>(position) < kinds.size() ? kinds[static_cast<size_t>(position)] : 0;
}

std::vector<std::string_view> names_of_the_c_text() {
  // Written by the writers themselves, besides the tables' functions.
  std::vector<std::string_view> names = {
      "strcpy", "strcmp", "strlen", "calloc", "fixed", "fixed_from_int", "fixed_to_int",
      "fixed_from_string", "fixed_multiply", "fixed_divide", "fixed_print", "krn_decimals",
  };
  // A name counts only when it is non-empty, does not begin with '_' and has no uppercase letter;
  // a name already gathered is not added again.
  auto add_function = [&](std::string_view head) {
    std::string_view name = head.substr(0, head.find('('));
    bool spellable = !name.empty() && name[0] != '_' &&
                     std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (spellable && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const MathInfo& m : math_info) add_function(m.function);
  for (const CallInfo& c : call_info) add_function(c.head);
  return names;
}

const char* datatype_word(int datatype) {
  static const char* const words[] = {"nothing", "CHAR", "INT", "LONG", "DOUBLE", "a TYPE"};
  return datatype >= 0 && datatype <= 5 ? words[datatype] : "unknown";
}

const char* datatype_name(int datatype) {
  static const char* const names[] = {"void", "char", "int", "long", "fixed", "struct"};
  return datatype >= 0 && datatype <= 5 ? names[datatype] : "unknown";
}

// Tree

Tree::Tree() : unit_(1, bnode{}), lasting_(1, bnode{}), unit_pos_(1), lasting_pos_(1) {}

// The node is zero apart from its kind, and its position is the current stamp_. Its reference is
// its index, which is never 0 because of the blank entry.
NodeRef Tree::make(Kind kind) {
  bnode n{};
  n.kind = kind;
  unit_.push_back(n);
  unit_pos_.push_back(stamp_);
  return static_cast<NodeRef>(unit_.size() - 1);
}

// The text goes into one character buffer and is addressed by offset and length, so its reference
// stays valid as the buffer grows.
TextRef Tree::text(std::string_view s) {
  unit_texts_.push_back({static_cast<uint32_t>(unit_chars_.size()), static_cast<uint32_t>(s.size())});
  unit_chars_.append(s);
  return static_cast<TextRef>(unit_texts_.size() - 1);
}

std::string_view Tree::text_of(TextRef t, const Interner& names) const {
  if (t & kNameText) return {names.text(t & ~kNameText), names.size(t & ~kNameText)};
  if (t & kKeptText) return kept_texts_[t & ~kKeptText];
  const Span& s = unit_texts_[t];
  return std::string_view(unit_chars_).substr(s.at, s.size);
}

NodeRef Tree::keep(NodeRef root, Interner& names) {
  // A null root, or one already lasting, is returned unchanged.
  if (!root || (root & kLasting)) return root;
  // Copies the chain of `from` and the chains below it, with a stack of
  // its own: each entry copies one node and links it where it belongs.
  struct Job {
    NodeRef from;     // the node to copy
    NodeRef* link;    // where the copy's reference goes (null for the root)
    bool lasting_link;  // `link` points into lasting_ (re-read after growth)
    size_t owner;     // the lasting node whose field `link` is, when lasting_link
    bool is_next;     // the field is `next` (else `first`)
  };
  NodeRef result = 0;
  std::vector<Job> todo{{root, &result, false, 0, false}};
  while (!todo.empty()) {
    Job j = todo.back();
    todo.pop_back();
    bnode n = unit_[j.from];
    if (n.kind == K_TERM || n.kind == K_INLINE || n.kind == K_OUTLINE) {
      // Texts of term, inline and outline nodes held in unit storage are copied into the kept
      // store, so release() cannot take them away; interned or already kept texts are shared.
      if (!(n.a & kNameText) && !(n.a & kKeptText)) {
        std::string_view t = text_of(n.a, names);
        kept_texts_.push_back(std::string_view(kept_chars_.copy(t), t.size()));
        n.a = kKeptText | static_cast<uint32_t>(kept_texts_.size() - 1);
      }
    }
    NodeRef first = n.first, next = n.next;
    n.first = n.next = 0;
    lasting_.push_back(n);
    lasting_pos_.push_back(unit_pos_[j.from]);
    size_t at = lasting_.size() - 1;
    NodeRef copy = kLasting | static_cast<NodeRef>(at);
    // Links into lasting_ are given as an owner index and a field rather than a pointer, because
    // the push_back above may have moved the vector.
    if (j.lasting_link)
      (j.is_next ? lasting_[j.owner].next : lasting_[j.owner].first) = copy;
    else
      *j.link = copy;
    if (n.kind == K_LIST) lasting_[at].b = 0;  // set again below from the copied chain
    // The root's own siblings are not followed, so only the root and its descendants are copied.
    if (next && j.from != root) todo.push_back({next, nullptr, true, at, true});
    if (first) todo.push_back({first, nullptr, true, at, false});
  }
  // Lists keep their last child.
  for (size_t i = (result & ~kLasting); i < lasting_.size(); i++)
    if (lasting_[i].kind == K_LIST)
      for (NodeRef c = lasting_[i].first; c; c = (*this)[c].next) lasting_[i].b = c;
  return result;
}

// Walks to the last child, so appending costs the length of the chain. The child keeps its own
// next, so a whole chain can be appended at once.
void Tree::append(NodeRef parent, NodeRef child) {
  bnode& p = (*this)[parent];
  if (!p.first) {
    p.first = child;
    return;
  }
  NodeRef c = p.first;
  while ((*this)[c].next) c = (*this)[c].next;
  (*this)[c].next = child;
}

int Tree::count_children(NodeRef n) const {
  int count = 0;
  for (NodeRef c = (*this)[n].first; c; c = (*this)[c].next) count++;
  return count;
}

// Counts taken earlier roll the unit stores back: nodes and texts at or past those indices are
// dropped, and the characters are cut where the first dropped text began. Lasting nodes and kept
// texts are untouched.
void Tree::release(uint32_t nodes, uint32_t texts) {
  if (nodes < unit_.size()) {
    unit_.resize(nodes);
    unit_pos_.resize(nodes);
  }
  if (texts < unit_texts_.size()) {
    unit_chars_.resize(unit_texts_[texts].at);
    unit_texts_.resize(texts);
  }
}

// Views

void View::set_children(std::initializer_list<NodeRef> children) {
  // Null entries are skipped: ForView given no step passes {variable, start, limit, 0} and gets
  // three children.
  NodeRef last = 0;
  node().first = 0;
  for (NodeRef c : children) {
    if (!c) continue;
    (last ? tree_[last].next : node().first) = c;
    last = c;
  }
}

// A list yields the chain of its items, and anything else yields itself, so callers treat one item
// and many alike.
NodeRef items_of(const Tree& tree, NodeRef n) { return n && tree[n].kind == K_LIST ? ListView(tree, n).items() : n; }

NodeRef within_parentheses(const Tree& tree, NodeRef n) {
  while (n && tree[n].kind == K_OP && OperatorView(tree, n).op() == OP_PAREN) n = OperatorView(tree, n).right();
  return n;
}

NodeRef TermView::member() const {
  NodeRef last = 0;
  for (NodeRef c = first(); c; c = tree_[c].next) last = c;
  return is_member_term(last) ? last : 0;
}

// A list child counts as two subscripts and any other non-member child as one, so children expr,
// list and member give 3.
int TermView::subscript_count() const {
  int count = 0;
  for (NodeRef c = first(); c; c = tree_[c].next)
    if (!is_member_term(c)) count += tree_[c].kind == K_LIST ? 2 : 1;
  return count;
}

// Any kind other than Print#, PrintXY and SPrint gets the plain Print form.
const PrintForm& print_form(Kind kind) {
  static const PrintForm print{"Print", "Print", "_print(", 0, "\""};
  static const PrintForm printno{"Print#", "Print#", "_printno(", 1, ",\""};
  static const PrintForm printxy{"Printxy", "PrintXY", "_printxy(", 2, ",\""};
  static const PrintForm sprint{"SPrint", "Sprint", "_sprint(", 1, ", \""};
  switch (kind) {
    case K_PRINTNO: return printno;
    case K_PRINTXY: return printxy;
    case K_SPRINT: return sprint;
    default: return print;
  }
}

// The leaders come first, then the items, taken out of their list when they are in one.
void PrintView::make(std::initializer_list<NodeRef> leaders, NodeRef items) {
  NodeRef last = 0;
  for (NodeRef leader : leaders) {
    (last ? tree_[last].next : node().first) = leader;
    last = leader;
  }
  (last ? tree_[last].next : node().first) = items_of(tree_, items);
}

void RuntimeCallView::make(RuntimeCall row, const std::vector<NodeRef>& arguments) {
  node().a = row;
  NodeRef last = 0;
  for (NodeRef a : arguments) {
    (last ? tree_[last].next : node().first) = a;
    last = a;
  }
  if (last) tree_[last].next = 0;
}

void ForView::make(int datatype, NodeRef variable, NodeRef start, NodeRef limit, NodeRef step) {
  node().a = static_cast<uint32_t>(datatype);
  set_children({variable, start, limit, step});
  if (step) node().flags |= F_HAS_STEP;
}

void MenuView::make(uint32_t variable, NodeRef x, NodeRef y, NodeRef items) {
  node().a = kNameText | variable;
  set_children({x, y, items_of(tree_, items)});
  if (x) node().flags |= F_AT;
}

void TransferView::make(NodeRef number, NodeRef position, NodeRef variable) {
  // Left out, the position and the variable are empty expressions.
  if (!position) position = tree_.make(K_EXPR);
  if (!variable) variable = tree_.make(K_EXPR);
  set_children({number, position, variable});
}

// Program

Program::Program() : variables(1), params(1), procedures(1), types(1) {}

// Typing

int operator_datatype(const Tree& tree, int op, NodeRef left, NodeRef right) {
  int l = left ? tree[left].datatype : 0, r = right ? tree[right].datatype : 0;  // 0: void
  switch (op) {
    case OP_AND: case OP_OR: case OP_NEQ: case OP_LE: case OP_GE: case OP_GT:
    case OP_LT: case OP_EQ: case OP_NOT:
      return DT_INT;
    case OP_ASSIGN:
      return l;
    case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD:
      // Arithmetic takes the larger code, so INT (2) with FIXED (4) gives FIXED.
      return l > r ? l : r;
    case OP_PAREN: case OP_NEG: case OP_PLUS:
      return r;
    default:
      // Any other operator gives -1, and type_early_calls then leaves the node's datatype as it
      // was.
      return -1;
  }
}

int math_datatype(const Tree& tree, MathFunction function, NodeRef argument) {
  int own = argument ? tree[argument].datatype : int{DT_VOID};
  // INT of a CHAR, INT or LONG keeps an integer type (LONG stays LONG, CHAR becomes INT); any
  // other argument takes the table's datatype.
  if (function == M_INT && (own == DT_CHAR || own == DT_INT || own == DT_LONG)) return own == DT_LONG ? DT_LONG : DT_INT;
  return math_info[function].datatype;
}

void type_early_calls(Tree& tree, const Program& program, NodeRef root) {
  // Post order, with a stack of its own: a node is typed after its children.
  struct Entry {
    NodeRef node;
    bool children_done;
  };
  std::vector<Entry> todo{{root, false}};
  while (!todo.empty()) {
    Entry e = todo.back();
    todo.pop_back();
    bnode& n = tree[e.node];
    if (!e.children_done) {
      // The node is pushed back, marked done, beneath its children, so it is popped again only
      // after all of them are typed.
      todo.push_back({e.node, true});
      for (NodeRef c = n.first; c; c = tree[c].next) todo.push_back({c, false});
      continue;
    }
    if (n.kind == K_FUNCCALL) {
      const bfunction& callee = program.procedures[CallView(tree, e.node).procedure()];
      // A call takes its callee's datatype only when the callee is past the placeholder state and
      // not void; otherwise the node keeps its own datatype.
      if (callee.state != bfunction::kPlaceholder && callee.datatype != DT_VOID) n.datatype = callee.datatype;
    } else if (n.kind == K_OP) {
      OperatorView op(tree, e.node);
      int datatype = operator_datatype(tree, op.op(), op.left(), op.right());
      if (datatype >= 0) n.datatype = static_cast<uint8_t>(datatype);
    } else if (n.kind == K_MATH) {
      MathView math(tree, e.node);
      n.datatype = static_cast<uint8_t>(math_datatype(tree, math.function(), math.argument()));
    }
  }
}

}  // namespace bas2c
