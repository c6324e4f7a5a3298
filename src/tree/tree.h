// The syntax tree and the program's declarations: the tables of kinds,
// operators, math functions and runtime calls; the compact node and the
// stores that hold nodes; the records of variables, parameters, procedures
// and TYPEs. Built by the front end, read by generation.
#pragma once

#include <cstdint>
#include <string>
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
#define OP(e, name, source, text, binding) OP_##e,
#include "tree/ops.def"
#undef OP
  OP_COUNT
};
struct OpInfo {
  const char* name;  // as a dump shows it
  const char* source;  // as the source spells it
  std::string_view text;  // the C text; empty: no operator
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

  // A new node of the unit store, zero but for its kind.
  NodeRef make(Kind kind);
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
  std::string unit_chars_;                    // the characters of the unit store's texts
  std::vector<Span> unit_texts_;              // the unit store's texts, by TextRef
  Arena kept_chars_;                          // the characters of kept texts
  std::vector<std::string_view> kept_texts_;  // kept texts, by TextRef without kKeptText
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
