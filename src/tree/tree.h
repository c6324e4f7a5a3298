// The syntax tree and the program's declarations: the tables of kinds,
// operators, math functions and runtime calls; the compact node and the
// stores that hold nodes; the records of variables, parameters, procedures
// and TYPEs. Built by the front end, read by generation.
#pragma once

#include <cstdint>
#include <string>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/base.h"

namespace bas2c {

// ---------------------------------------------------------------- tables

// Datatype codes, ordered so that arithmetic takes the larger one.
enum Datatype : uint8_t { DT_VOID, DT_CHAR, DT_INT, DT_LONG, DT_FIXED, DT_STRUCT };
const char* datatype_name(int datatype);
// The BASIC word of a datatype, as messages name it: CHAR, INT, LONG, DOUBLE.
const char* datatype_word(int datatype);

// Construct kinds; the kind number indexes kind_names.
enum Kind : uint8_t {
#define KIND(e, name, writer) K_##e,
#include "tree/kinds.def"
#undef KIND
  KIND_COUNT
};
extern const char* const kind_names[KIND_COUNT];

// Operator codes of the grammar.
enum OpCode : uint8_t {
#define OP(e, name, source, text, strings, binding) OP_##e,
#include "tree/ops.def"
#undef OP
  OP_COUNT
};
struct OpInfo {
  const char* name;  // as a dump shows it
  const char* source;  // as the source spells it
  std::string_view text;  // the C text; empty: no operator
  std::string_view strings;  // the call that does it on strings; empty: none
  int binding;            // how tightly C binds it: 7 prefix ... 1 ||; 0 not grouped
};
extern const OpInfo op_info[OP_COUNT];

// The built-in math functions.
enum MathFunction : uint8_t {
#define MATH(e, name, datatype, function, argument) M_##e,
#include "tree/math.def"
#undef MATH
  M_COUNT
};
struct MathInfo {
  const char* name;      // as a dump shows it
  Datatype datatype;     // of the value
  std::string_view function;  // the runtime function and "("
  Datatype argument;     // what the arguments are converted to; DT_VOID: as they are
  const char* keyword;   // the BASIC word, as messages name it
};
extern const MathInfo math_info[M_COUNT];

// Calls of the device runtime that follow one pattern.
enum RuntimeCall : uint8_t {
#define CALL(e, word, cls, kind, head, arity, arguments, fills, no_args, tail, int_value, expr_print) RC_##e,
#include "tree/calls.def"
#undef CALL
  RC_COUNT
};
struct CallInfo {
  const char* word;     // the BASIC word, as messages name it
  const char* cls;      // the construct's class name
  Kind kind;            // the construct's kind
  std::string_view head;   // function name and "("
  int arity;            // argument positions written
  std::string_view arguments;  // what each position takes: n a number, s a string, w a string written, a an address
  std::string_view fills;  // per position left out, "|"-separated; empty: nothing
  bool no_args;         // written without arguments
  std::string_view tail;   // written after the arguments, before ")"
  bool int_value;       // a value of datatype int
  bool expr_print;      // a dump shows the expression record's line
};
extern const CallInfo call_info[RC_COUNT];
// The fill text of an argument position, or null.
std::string_view call_fill(RuntimeCall row, int position);
// What an argument position takes: 'n' a number, 's' a string, 'w' a string
// variable written into, 'a' an INT variable passed by address; 0 past the
// last.
char call_argument(RuntimeCall row, int position);

// The names that the C text itself uses for what it calls and declares:
// the C library's functions, the runtime's functions, types and settings
// (those that a BASIC name can spell: lower case, without a leading "_").
// A program that declared one would take it from the C text.
std::vector<std::string_view> names_of_the_c_text();

// The constants of the runtime: a "#" name, or a word the grammar writes as
// one (WHITE, LEFT).
struct ConstantInfo {
  std::string_view name;  // as the C text writes it
  long value;             // as the runtime's header defines it
};
// The constant of that name, or null.
const ConstantInfo* find_constant(std::string_view name);

// ---------------------------------------------------------------- nodes

// A node is named by its index, a NodeRef: 0 is no node. Nodes of the
// statement being read live in the unit store, which is released when the
// statement's C text has been written; the sizes of declarations are copied
// to the lasting store. The high bit tells the stores apart.
using NodeRef = uint32_t;
constexpr NodeRef kLasting = 0x80000000u;

// A text of a node: an interned name (the high bit set, the rest the id),
// a text of a kept node (the next bit set), or a text of the unit store
// (its index there).
using TextRef = uint32_t;
constexpr TextRef kNameText = 0x80000000u;
constexpr TextRef kKeptText = 0x40000000u;

// Flags of a node. The last bit means what its kind says.
enum NodeFlag : uint8_t {
  F_CONSTANT = 1,    // a literal, a # constant or a named constant
  F_STATEMENT = 2,   // a simple statement: ";\n" follows its text
  F_BY_REF = 4,      // a term or MENU name of a BY_REF parameter: written (*name)
  F_RESULT = 8,      // a term of a result variable: written _name
  F_KIND = 16,       // by kind, below
  F_MEMBER = F_KIND,    // term: a member, after "." (else a subscript)
  F_HAS_STEP = F_KIND,  // for: the step is written
  F_PROMPT = F_KIND,    // input, inputxy: the prompt is written
  F_AT = F_KIND,        // menu: MENUXY, placed at its first two children
  F_ALLOCATE = F_KIND,  // dim: its allocation (else its declaration)
  F_GOSUB = F_KIND,     // funccall: a target of ON GOSUB, a statement of its own
  F_UNGROUPED = 32,  // an operator still in the grammar's shape, grouped as C groups it once its expression is whole
};

// A reference to a declaration: which kind of record, and its index.
enum DeclKind : uint32_t { D_NONE = 0, D_VARIABLE = 1u << 30, D_PARAM = 2u << 30, D_PROCEDURE = 3u << 30 };
constexpr uint32_t kDeclKind = 3u << 30;
using DeclRef = uint32_t;

// One node: 20 bytes. Children form a chain from `first` through `next`.
// What `a` and `b` hold depends on the kind:
//   term      a: the text; b: the declaration it resolved to (DeclRef)
//   op        a: the operator code
//   math      a: the math function
//   funccall  a: the procedure called
//   a runtime call (every kind of a call row)  a: the row
//   for       a: the loop variable's datatype
//   goto, label, menu  a: the name (TextRef)
//   inline, outline    a: the text
//   open      a: the file mode
//   music     a: the operation; b: 1 for FOREGROUND
//   keyclick  a: 1 for ON
//   dim       a: the variable
//   type      a: the TYPE
//   function  a: the procedure
//   exit      a: the procedure EXIT FUNCTION leaves, or 0 (b: 1 for EXIT
//             FUNCTION / EXIT SUB)
//   list      b: the last child
struct bnode {
  Kind kind;          // what construct the node is
  uint8_t datatype;   // the value's datatype, for value nodes
  uint8_t flags;      // NodeFlag bits
  int8_t dim;         // array dimensions still open: 0 a single value
  NodeRef first;      // the first child
  NodeRef next;       // the next sibling
  uint32_t a;         // by kind, above
  uint32_t b;         // by kind, above
};
static_assert(sizeof(bnode) == 20, "a node is 20 bytes");

// The nodes of a translation: the unit store and the lasting store, with
// the unit store's texts.
class Tree {
 public:
  Tree();
  bnode& operator[](NodeRef r) { return r & kLasting ? lasting_[r & ~kLasting] : unit_[r]; }
  const bnode& operator[](NodeRef r) const { return r & kLasting ? lasting_[r & ~kLasting] : unit_[r]; }

  // A new node of the unit store, zero but for its kind, at the position
  // set by `stamp`.
  NodeRef make(Kind kind);
  // Where the nodes made from now on begin in the source.
  void stamp(Position p) { stamp_ = p; }
  Position stamp() const { return stamp_; }
  // Where a node begins in the source: its first token.
  Position position(NodeRef r) const { return r & kLasting ? lasting_pos_[r & ~kLasting] : unit_pos_[r]; }
  void set_position(NodeRef r, Position p) { (r & kLasting ? lasting_pos_[r & ~kLasting] : unit_pos_[r]) = p; }
  // A text of the unit store.
  TextRef text(std::string_view s);
  // The text of a TextRef (names from `names`).
  std::string_view text_of(TextRef t, const Interner& names) const;

  // A copy of a subtree in the lasting store (texts become lasting too).
  NodeRef keep(NodeRef root, Interner& names);

  // Appends a child at the end of a node's chain (walks the chain: for
  // nodes with few children; lists keep their last child).
  void append(NodeRef parent, NodeRef child);
  // The number of children.
  int count_children(NodeRef n) const;

  // The size of the unit store, to release it back to later.
  uint32_t mark() const { return static_cast<uint32_t>(unit_.size()); }
  // Drops the unit store's nodes and texts made since `nodes`/`texts`.
  void release(uint32_t nodes, uint32_t texts);
  uint32_t text_mark() const { return static_cast<uint32_t>(unit_texts_.size()); }
  size_t unit_nodes() const { return unit_.size(); }

 private:
  struct Span {
    uint32_t at;    // offset in unit_chars_
    uint32_t size;  // bytes
  };
  std::vector<bnode> unit_;                   // the unit store; entry 0 unused
  std::vector<bnode> lasting_;                // the lasting store; entry 0 unused
  std::vector<Position> unit_pos_;            // the position of each node of the unit store
  std::vector<Position> lasting_pos_;         // ... and of the lasting store
  Position stamp_;                            // the position of the nodes being made
  std::string unit_chars_;                    // the characters of the unit store's texts
  std::vector<Span> unit_texts_;              // the unit store's texts, by TextRef
  Arena kept_chars_;                          // the characters of kept texts
  std::vector<std::string_view> kept_texts_;  // kept texts, by TextRef without kKeptText
};

// ---------------------------------------------------------------- views

// Named access to the fields and children of a node, by kind: what `a`,
// `b` and the chain of children hold is read and written here and nowhere
// else. A view is made on the spot, `ForView loop(tree, r)`, and holds only
// the tree and the node. The `make` functions lay out a node's children.
class View {
 public:
  View(Tree& tree, NodeRef r) : tree_(tree), ref_(r) {}
  // A view that only reads.
  View(const Tree& tree, NodeRef r) : tree_(const_cast<Tree&>(tree)), ref_(r) {}
  NodeRef ref() const { return ref_; }
  bnode& node() const { return tree_[ref_]; }
  Kind kind() const { return node().kind; }
  int datatype() const { return node().datatype; }
  // The first child, and the chain of children after it.
  NodeRef first() const { return node().first; }

 protected:
  // The child at a position, 0 past the last.
  NodeRef child(int index) const {
    NodeRef c = node().first;
    for (; c && index > 0; index--) c = tree_[c].next;
    return c;
  }
  // The children after the one given (0: none).
  NodeRef after(NodeRef c) const { return c ? tree_[c].next : 0; }
  // Makes `children` the node's chain, in order; 0 entries are left out.
  // The last may be the head of a chain of its own (a list's items).
  void set_children(std::initializer_list<NodeRef> children);

  Tree& tree_;
  NodeRef ref_;
};

// A literal, a constant or a reference: its text, the declaration it is
// bound to, then its children: the subscripts (one expression or a list of
// two) and the member after them, a term of its own.
class TermView : public View {
 public:
  using View::View;
  TextRef text() const { return node().a; }
  void set_text(TextRef text) { node().a = text; }
  // A reference's interned name (its text is a name).
  uint32_t name() const { return node().a & ~kNameText; }
  bool is_name() const { return node().a & kNameText; }
  DeclRef decl() const { return node().b; }
  void set_decl(DeclRef decl) { node().b = decl; }
  // The variable, parameter or procedure it is bound to, or 0.
  uint32_t variable() const { return (decl() & kDeclKind) == D_VARIABLE ? decl() & ~kDeclKind : 0; }
  uint32_t param() const { return (decl() & kDeclKind) == D_PARAM ? decl() & ~kDeclKind : 0; }
  bool is_member() const { return node().flags & F_MEMBER; }
  // The member written after it, or 0.
  NodeRef member() const;
  // The subscripts written on it, before the member.
  NodeRef subscripts() const { return is_member_term(first()) ? 0 : first(); }
  // How many subscripts are written on it (a list counts two).
  int subscript_count() const;
  // Puts subscripts before the member chain, if any.
  void set_subscripts(NodeRef subscripts) {
    tree_[subscripts].next = first();
    node().first = subscripts;
  }
  // Appends a member term after the subscripts.
  void add_member(NodeRef member) {
    tree_[member].flags |= F_MEMBER;
    tree_.append(ref_, member);
  }
  bool is_member_term(NodeRef n) const { return n && tree_[n].kind == K_TERM && (tree_[n].flags & F_MEMBER); }
};

// An operator: its code, and its operands, the left one (none for a prefix
// operator or parentheses) before the right one.
class OperatorView : public View {
 public:
  using View::View;
  int op() const { return static_cast<int>(node().a); }
  void set_op(int op) { node().a = static_cast<uint32_t>(op); }
  NodeRef left() const { return after(first()) ? first() : 0; }
  NodeRef right() const { return after(first()) ? after(first()) : first(); }
  void set_operands(NodeRef left, NodeRef right) { set_children({left, right}); }
};

// A built-in math function and its one or two arguments.
class MathView : public View {
 public:
  using View::View;
  MathFunction function() const { return static_cast<MathFunction>(node().a); }
  void set_function(MathFunction m) { node().a = m; }
  NodeRef argument() const { return first(); }
  NodeRef second() const { return after(first()); }
  void set_arguments(NodeRef first, NodeRef second) { set_children({first, second}); }
};

// The chain that a value gives as children: a list's items, or the value.
NodeRef items_of(const Tree& tree, NodeRef n);

// What parentheses enclose (the node itself when it is none).
NodeRef within_parentheses(const Tree& tree, NodeRef n);

// A call of a FUNCTION or SUB, and its arguments.
class CallView : public View {
 public:
  using View::View;
  void make(uint32_t procedure, NodeRef arguments) {
    set_procedure(procedure);
    set_children({items_of(tree_, arguments)});
  }
  uint32_t procedure() const { return node().a; }
  void set_procedure(uint32_t p) { node().a = p; }
  NodeRef arguments() const { return first(); }
};

// A call of the runtime call table: its row, and its arguments (a list
// among them gives its items in their place).
class RuntimeCallView : public View {
 public:
  using View::View;
  // The call table's row of a node of a kind it writes, or null.
  static const CallInfo* row_of(const bnode& n) {
    return n.a < RC_COUNT && call_info[n.a].kind == n.kind ? &call_info[n.a] : nullptr;
  }
  void make(RuntimeCall row, const std::vector<NodeRef>& arguments);
  RuntimeCall row() const { return static_cast<RuntimeCall>(node().a); }
  NodeRef arguments() const { return first(); }
};

// FOR: the loop variable's datatype; the variable, start, limit, the step
// when one is written, then the body's statements.
class ForView : public View {
 public:
  using View::View;
  void make(int datatype, NodeRef variable, NodeRef start, NodeRef limit, NodeRef step);
  int loop_datatype() const { return static_cast<int>(node().a); }
  NodeRef variable() const { return first(); }
  NodeRef start() const { return child(1); }
  NodeRef limit() const { return child(2); }
  NodeRef step() const { return (node().flags & F_HAS_STEP) ? child(3) : 0; }
  NodeRef body() const { return after(step() ? step() : limit()); }
  // The last child before the body, where the body's statements follow.
  NodeRef head_end() const { return step() ? step() : limit(); }
};

// IF: the condition, then the branches (THEN, ELSEIF..., ELSE).
class IfView : public View {
 public:
  using View::View;
  void make(NodeRef condition, NodeRef then) { set_children({condition, then}); }
  NodeRef condition() const { return first(); }
  NodeRef branches() const { return after(first()); }
};

// A branch of an IF: THEN and ELSE hold statements; ELSEIF its condition,
// then statements. WHILE is a branch too: its condition, then the body.
class BranchView : public View {
 public:
  using View::View;
  void make(NodeRef condition, NodeRef statements) { set_children({condition, statements}); }
  bool has_condition() const { return kind() == K_ELSEIF || kind() == K_WHILE; }
  NodeRef condition() const { return has_condition() ? first() : 0; }
  NodeRef statements() const { return has_condition() ? after(first()) : first(); }
};

// GOTO and a label: the label's name.
class LabelView : public View {
 public:
  using View::View;
  TextRef label() const { return node().a; }
  void set_label(uint32_t name) { node().a = kNameText | name; }
};

// MENU and MENUXY: the variable that takes the choice (a name), the
// position for MENUXY, then the items.
class MenuView : public View {
 public:
  using View::View;
  void make(uint32_t variable, NodeRef x, NodeRef y, NodeRef items);
  TextRef variable() const { return node().a; }
  bool placed() const { return node().flags & F_AT; }
  NodeRef x() const { return placed() ? first() : 0; }
  NodeRef y() const { return placed() ? child(1) : 0; }
  NodeRef items() const { return placed() ? child(2) : first(); }
};

// INLINE and OUTLINE: the whole line, and how much of it the word and its
// blank take.
class InlineView : public View {
 public:
  using View::View;
  void make(TextRef line, uint32_t skip) {
    node().a = line;
    node().b = skip;
  }
  TextRef line() const { return node().a; }
  uint32_t skip() const { return node().b; }
};

// OPEN: the mode, the file name and the file number.
class OpenView : public View {
 public:
  using View::View;
  void make(int mode, NodeRef name, NodeRef number) {
    node().a = static_cast<uint32_t>(mode);
    set_children({name, number});
  }
  int mode() const { return static_cast<int>(node().a); }
  NodeRef name() const { return first(); }
  NodeRef number() const { return child(1); }
};

// MUSIC: the operation, FOREGROUND or BACKGROUND, and the tune if given.
class MusicView : public View {
 public:
  using View::View;
  void make(int operation, int foreground, NodeRef tune) {
    node().a = static_cast<uint32_t>(operation);
    node().b = static_cast<uint32_t>(foreground);
    set_children({tune});
  }
  int operation() const { return static_cast<int>(node().a); }
  int foreground() const { return static_cast<int>(node().b); }
  NodeRef tune() const { return first(); }
};

// KEYCLICK ON or OFF.
class KeyclickView : public View {
 public:
  using View::View;
  void make(int on) { node().a = static_cast<uint32_t>(on); }
  int on() const { return static_cast<int>(node().a); }
};

// A DIM among statements: its variable, declared there or allocated there.
class DimView : public View {
 public:
  using View::View;
  void make(uint32_t variable, bool allocation) {
    node().a = variable;
    if (allocation) node().flags |= F_ALLOCATE;
  }
  uint32_t variable() const { return node().a; }
  bool allocates() const { return node().flags & F_ALLOCATE; }
};

// TYPE: the record type, then its members (DIM nodes) and lines.
class TypeView : public View {
 public:
  using View::View;
  uint32_t type() const { return node().a; }
  void set_type(uint32_t t) { node().a = t; }
  NodeRef members() const { return first(); }
};

// FUNCTION and SUB: the procedure, then its body (locals' allocations and
// statements).
class ProcedureView : public View {
 public:
  using View::View;
  uint32_t procedure() const { return node().a; }
  void set_procedure(uint32_t p) { node().a = p; }
  NodeRef body() const { return first(); }
};

// EXIT FOR and EXIT WHILE, or EXIT FUNCTION and EXIT SUB with the procedure
// they leave (0 outside one).
class ExitView : public View {
 public:
  using View::View;
  void make_procedure_exit(uint32_t procedure) {
    node().a = procedure;
    node().b = 1;
  }
  bool leaves_procedure() const { return node().b != 0; }
  uint32_t procedure() const { return node().a; }
};

// A list of two or more items; it keeps its last item to append after.
class ListView : public View {
 public:
  using View::View;
  void make(NodeRef first, NodeRef second) {
    set_children({first, second});
    set_last(second);
  }
  NodeRef items() const { return first(); }
  NodeRef last() const { return node().b; }
  void set_last(NodeRef item) { node().b = item; }
};

// The printing statements, with the names their messages use and the
// children that come before the items.
struct PrintForm {
  const char* datatype_name;    // in "Illegal Datatype"
  const char* expression_name;  // in "Expected expression"
  const char* head;             // the function and "("
  int leading;                  // children before the items
  const char* format_open;      // between them and the format
};
const PrintForm& print_form(Kind kind);

// PRINT, PRINT #, PRINTXY and SPRINT: what comes before the items (the file
// number; x and y; the target string), then the items.
class PrintView : public View {
 public:
  using View::View;
  void make(std::initializer_list<NodeRef> leaders, NodeRef items);
  // How many children come before the items.
  int leading() const { return print_form(kind()).leading; }
  NodeRef leader(int index) const { return child(index); }
  NodeRef items() const { return leading() ? after(child(leading() - 1)) : first(); }
};

// INPUT and INPUTXY: x and y for INPUTXY, the target, the prompt when one
// is written.
class InputView : public View {
 public:
  using View::View;
  void make(NodeRef x, NodeRef y, NodeRef target, NodeRef prompt) {
    set_children({x, y, target, prompt});
    if (prompt) node().flags |= F_PROMPT;
  }
  bool placed() const { return kind() == K_INPUTXY; }
  NodeRef x() const { return placed() ? first() : 0; }
  NodeRef y() const { return placed() ? child(1) : 0; }
  NodeRef target() const { return placed() ? child(2) : first(); }
  NodeRef prompt() const { return (node().flags & F_PROMPT) ? after(target()) : 0; }
};

// PUT and GET: the file number, the position, the variable; the last two
// are empty expressions when left out.
class TransferView : public View {
 public:
  using View::View;
  void make(NodeRef number, NodeRef position, NodeRef variable);
  NodeRef number() const { return first(); }
  NodeRef position() const { return given(child(1)); }
  NodeRef variable() const { return given(child(2)); }

 private:
  NodeRef given(NodeRef n) const { return tree_[n].kind == K_EXPR && !tree_[n].first ? 0 : n; }
};

// ON ... GOTO and ON ... GOSUB: the selector, then the targets (labels, or
// calls).
class OnView : public View {
 public:
  using View::View;
  void make(NodeRef selector, NodeRef targets) { set_children({selector, items_of(tree_, targets)}); }
  NodeRef selector() const { return first(); }
  NodeRef targets() const { return after(first()); }
};

// ---------------------------------------------------------------- declarations

// One variable, array or TYPE member (DIM, a member line).
struct bdim {
  uint32_t name;      // interned
  Datatype datatype;  // 1 to 5
  int8_t dim;         // dimensions: 0, 1 or 2 (a member keeps 0)
  int8_t size_dims;   // the subscript's count (1 or 2), also for a member; 0: none
  bool constant;      // the single subscript is constant (else a dynamic array)
  uint32_t type;      // the user TYPE when datatype is 5, else 0
  NodeRef size;       // the subscript, in the lasting store: one expression or a list; 0: none
};

// One parameter of a procedure.
struct bparam {
  uint32_t name;      // interned
  Datatype datatype;  // 1 to 4
  int8_t dim;         // 1 for name[] AS type
  bool by_ref;        // BYREF
};

// A FUNCTION or SUB, or the placeholder of a procedure called before its
// definition.
struct bfunction {
  uint32_t name;           // interned
  Datatype datatype;       // of the result; DT_VOID for a SUB; DT_INT for a placeholder
  enum State : uint8_t { kPlaceholder, kOpen, kDefined } state;
  bool has_body;           // a DIM or statement was written in its body
  uint32_t first_param;    // its parameters: params[first_param ...]
  uint32_t param_count;
  uint32_t first_local;    // its local variables in order: locals[first_local ...]
  uint32_t local_count;
  uint32_t order;          // its entry in Program::order
};

// A one-dimensional array whose size is computed when its DIM runs: a
// pointer, allocated then, with a companion that keeps the size it got.
inline bool is_dynamic_array(const bdim& v) { return v.size_dims == 1 && !v.constant; }

// A user TYPE; its members are the variables that its node's children
// declare.
struct btype {
  uint32_t name;  // interned
};

// A place in the order of the program's procedures: defined procedures at
// their END, placeholders at their first call until their definition.
struct ProcedureEntry {
  uint32_t procedure;  // index in Program::procedures
  bool moved;          // the placeholder has been defined since: the entry is left out
};

// The declarations of a program, which live as long as the run. Index 0
// of each vector is unused.
struct Program {
  Program();
  std::vector<bdim> variables;            // DIMs and member lines of every scope
  std::vector<bparam> params;             // the parameters of all procedures
  std::vector<bfunction> procedures;      // procedures and placeholders
  std::vector<btype> types;               // user TYPEs
  std::vector<uint32_t> locals;           // the local variables of every procedure, by procedure
  std::vector<ProcedureEntry> order;      // the procedures in program order
};

// ---------------------------------------------------------------- typing

// The datatype of an operator node over its operands (0: none); -1 for an
// unknown code.
int operator_datatype(const Tree& tree, int op, NodeRef left, NodeRef right);

// The datatype of a math function's value over its first argument: INT of
// a whole number keeps it whole (at least an int).
int math_datatype(const Tree& tree, MathFunction function, NodeRef argument);

// Types again the calls in a subtree that were built while their procedure
// was a placeholder, by the procedure's definition, and every operator
// above them, bottom up. A procedure never defined, and a SUB, leave the
// call's int.
void type_early_calls(Tree& tree, const Program& program, NodeRef root);

// ---------------------------------------------------------------- dumps

// The diagnostic line of a node ("print"), and the lines of its subtree
// ("dump"), with " | " for each level of depth, onto ctx.diag.
void print_node(Context& ctx, const Tree& tree, const Program& program, NodeRef n);
// The diagnostic line of a parameter record.
void print_param(Context& ctx, const Program& program, uint32_t param);
void dump_node(Context& ctx, const Tree& tree, const Program& program, NodeRef n);

}  // namespace bas2c
