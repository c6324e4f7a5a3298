// The syntax tree: the base node with its links and operations, the kind
// table, the generic list and statement nodes, and the typed records that
// expressions and declarations share.
#pragma once

#include <cstdint>
#include <string_view>

namespace bas2c {

struct Context;

// Construct kinds; the index is the node's kind number.
enum Kind : int {
  K_DIM, K_IF, K_FOR, K_OPEN, K_CLOSE, K_PRINT, K_FUNCTION6, K_MAX, K_THEN,
  K_ELSE, K_ELSEIF, K_WHILE, K_FUNCTION, K_PROGRAM, K_OP, K_TERM, K_BODY,
  K_EXPR, K_STMT, K_READ, K_APPEND, K_WRITE, K_PARM, K_STATEMENT, K_EXIT,
  K_LIST, K_PARAM, K_FUNCCALL, K_WAIT, K_INPUT, K_LINE, K_POINT, K_INK,
  K_PAPER, K_CLS, K_PRINTXY, K_MATH, K_KEY, K_EOF, K_PUT, K_GET, K_PRINTNO,
  K_MID, K_RIGHT, K_INLINE, K_FONT, K_GOTO, K_LABEL, K_TYPE, K_SPRITE,
  K_MOVE, K_REDRAW, K_COLLISION, K_MUSIC, K_VIBRATE, K_ON_GOTO, K_ON_GOSUB,
  K_SCORE, K_MENU, K_KEYCLICK, K_EXITPROGRAM, K_OUTLINE, K_GETCHAR,
  K_GETKEY, K_CHAR, K_SENDMESSAGE, K_SPRINT, K_TOKENIZE, K_USERMENU,
  K_TOCYID, K_TOUSER, K_DIALOG, K_3DROOM, K_3DSPRITE, K_3DREDRAW, K_3DWALL,
  K_3DCOLLISION, K_3DMOVE, K_3DRMOVE, K_3DGET, K_SPRITE_GET, K_FINDFILE,
  K_NEXTFILE, K_FILELIST, K_INPUTXY, K_RECT, K_RECTFILL, K_PAGE,
  K_PAGECOPY, K_REMOVE, K_RENAME, K_EXISTS, K_LOAD, K_LEN, K_WRAP,
  K_CIRCLE, K_CIRCFILL,
  KIND_COUNT
};

extern const char* const kind_names[KIND_COUNT];

// Datatype codes, ordered so that arithmetic takes the larger one.
constexpr int DT_VOID = 0, DT_CHAR = 1, DT_INT = 2, DT_LONG = 3, DT_FIXED = 4, DT_STRUCT = 5;

const char* datatype_name(int datatype);

// The base record of every node. Nodes live in the translation's arena and
// are never deleted one by one; every field a class does not set is zero.
struct bnode {
  bnode* parent = nullptr;
  bnode* first_child = nullptr;
  bnode* last_child = nullptr;
  bnode* next = nullptr;
  bnode* prev = nullptr;
  int kind = 0;

  explicit bnode(int k) : kind(k) {}
  bnode(const bnode&) = delete;
  bnode& operator=(const bnode&) = delete;

  virtual void destroy();
  virtual void add_child(bnode* child);
  virtual void unlink();
  virtual void generate(Context& ctx);
  virtual void dump(Context& ctx);
  virtual void print(Context& ctx);

  // Called on the parent when one of its children unlinks itself.
  virtual void child_unlinked(bnode*) {}

  // The expression fields of a node that carries them, else null.
  virtual struct bexpr* as_expr() { return nullptr; }

  bool has_children() const { return first_child != nullptr; }

 protected:
  ~bnode() = default;
};

// A simple statement: its child's text followed by ";\n".
struct bstatement : bnode {
  bstatement() : bnode(K_STATEMENT) {}
  void generate(Context& ctx) override;
};

// The typed expression record. Classes built on it carry datatype,
// constant and dim.
struct bexpr : bnode {
  int16_t datatype = DT_VOID;
  int constant = 0;
  int dim = 0;
  explicit bexpr(int k = K_EXPR) : bnode(k) {}
  bexpr* as_expr() override { return this; }
  void generate(Context& ctx) override;
  void print(Context& ctx) override;
};

// A comma sequence of two or more items. Carries the expression fields,
// with datatype fixed, and prints like a plain node.
struct blist : bexpr {
  blist() : bexpr(K_LIST) { datatype = DT_FIXED; }
  void generate(Context& ctx) override;
  void print(Context& ctx) override { bnode::print(ctx); }
};

// A leaf value: a literal, a constant, or a (resolved) variable reference.
struct bterm : bexpr {
  const char* text = "";
  bnode* decl = nullptr;
  bterm() : bexpr(K_TERM) {}
  void generate(Context& ctx) override;
  void print(Context& ctx) override;
};

struct btype;

// One variable, array or TYPE member.
struct bdim : bnode {
  const char* name = "";
  int datatype = 0;
  int dim = 0;
  btype* type = nullptr;
  bdim() : bnode(K_DIM) {}
  void generate(Context& ctx) override;
  void print(Context& ctx) override;
  virtual void allocate(Context& ctx);
};

// One parameter of a procedure.
struct bparam : bnode {
  const char* name = "";
  int datatype = 0;
  int dim = 0;
  btype* type = nullptr;
  int by_ref = 0;
  bparam() : bnode(K_PARAM) {}
  void print(Context& ctx) override;
  virtual void signature(Context& ctx);
};

struct NameIndex;

// A FUNCTION or SUB, or the placeholder of a procedure called before its
// definition (a placeholder has no children).
struct bfunction : bnode {
  const char* name = "";
  int datatype = 0;
  // Locals and parameters by name, kept while the procedure is open.
  NameIndex* locals = nullptr;
  NameIndex* params = nullptr;
  // Names its body has used bound to a global.
  NameIndex* globals_used = nullptr;
  bfunction() : bnode(K_FUNCTION) {}
  void add_child(bnode* child) override;
  void generate(Context& ctx) override;
  void print(Context& ctx) override;
  virtual void prototype(Context& ctx);
  bool is_placeholder() const { return first_child == nullptr; }
};

// A user TYPE; its children are the member declarations.
struct btype : bexpr {
  const char* name = "";
  NameIndex* members = nullptr;
  btype() : bexpr(K_TYPE) {}
  void add_child(bnode* child) override;
  void generate(Context& ctx) override;
  void print(Context& ctx) override;
};

// A call of a procedure; its children are the arguments.
struct bfunccall : bexpr {
  bfunction* callee = nullptr;
  bfunccall() : bexpr(K_FUNCCALL) {}
  void generate(Context& ctx) override;
  void print(Context& ctx) override;
};

// EXIT FUNCTION / EXIT SUB.
struct bexitfunction : bnode {
  bexitfunction() : bnode(K_EXIT) {}
  void generate(Context& ctx) override;
};

// Helpers over the records.
// An expression node of the grammar: kind expr or op.
inline bool is_expression(const bnode* n) { return n && (n->kind == K_EXPR || n->kind == K_OP); }
bnode* append_to_list(Context& ctx, bnode* left, bnode* right);
bnode* wrap_statement(Context& ctx, bnode* node);
bterm* make_term(Context& ctx, const char* text, int datatype, int constant, int dim);
bexpr* wrap_expression(Context& ctx, bnode* value);

// Calls f on each item of a sequence: the children of a list, or the node
// itself.
template <class F>
void for_each_item(bnode* seq, F f) {
  if (!seq) return;
  if (seq->kind == K_LIST) {
    for (bnode* c = seq->first_child; c; c = c->next) f(c);
  } else {
    f(seq);
  }
}

}  // namespace bas2c
