// The syntax tree: the base node with its links and operations, the kind
// table, the generic list and statement nodes, and the typed records that
// expressions and declarations share.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace bas2c {

struct Context;
struct bnode;

// The C text of one node, as a list of steps: texts, and the nodes whose
// own steps come in their place. Writing runs the steps with a stack of its
// own (write_node), so the depth of the tree costs heap, never C stack.
class Arena;

class Plan {
 public:
  struct Step {
    enum Kind : uint8_t { kText, kNode, kConverted, kLeaveFor, kFail };
    Kind kind;
    int datatype;      // kConverted: the datatype the node is converted to
    bnode* node;       // kNode, kConverted
    const char* text;  // kText; kFail: the whole message
    size_t size;       // of text
  };

  // Texts are copied into `store` unless they live as long as the tree.
  explicit Plan(Arena& store) : store_(store) {}

  // A text that lives as long as the tree: a literal, a node's own text.
  void text(const char* lasting) { steps.push_back({Step::kText, 0, nullptr, lasting, strlen(lasting)}); }
  // A text made for this plan.
  void copy(std::string_view s);
  void textf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The node's own text.
  void node(bnode* n) { steps.push_back({Step::kNode, 0, n, nullptr, 0}); }
  // The node converted to a datatype as an assignment converts it
  // (kAsTheyAre: unconverted).
  void converted(bnode* n, int datatype) { steps.push_back({Step::kConverted, datatype, n, nullptr, 0}); }
  // The node and each sibling after it.
  void each(bnode* first);
  // The end of a FOR loop's text: the loop depth goes back down.
  void leave_for() { steps.push_back({Step::kLeaveFor, 0, nullptr, nullptr, 0}); }
  // Ends the run at this point with exit status 1 and the message as
  // fatal_error writes it (a line end is added).
  void fail(std::string_view message);

  std::vector<Step> steps;

 private:
  Arena& store_;
};

// The datatype argument of Plan::converted that converts nothing.
constexpr int kAsTheyAre = -1;
// The conversion an operand needs to stand for a value of `datatype`:
// "fixed_from_int(" or "fixed_to_int(" where one side is fixed and the
// other not, else null.
const char* conversion_to(int datatype, bnode* operand);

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
  virtual void dump(Context& ctx);
  virtual void print(Context& ctx);
  // The steps of the node's C text; the base writes nothing.
  virtual void plan(Context& ctx, Plan& p);
  // Writes the node's C text to the output.
  void generate(Context& ctx);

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
  void plan(Context& ctx, Plan& p) override;
};

// The typed expression record. Classes built on it carry datatype,
// constant and dim.
struct bexpr : bnode {
  int16_t datatype = DT_VOID;
  int constant = 0;
  int dim = 0;
  explicit bexpr(int k = K_EXPR) : bnode(k) {}
  bexpr* as_expr() override { return this; }
  void plan(Context& ctx, Plan& p) override;
  void print(Context& ctx) override;
};

// A comma sequence of two or more items. Carries the expression fields,
// with datatype fixed, and prints like a plain node.
struct blist : bexpr {
  blist() : bexpr(K_LIST) { datatype = DT_FIXED; }
  void plan(Context& ctx, Plan& p) override;
  void print(Context& ctx) override { bnode::print(ctx); }
};

// A leaf value: a literal, a constant, or a (resolved) variable reference.
struct bterm : bexpr {
  const char* text = "";
  bnode* decl = nullptr;
  bterm() : bexpr(K_TERM) {}
  void plan(Context& ctx, Plan& p) override;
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
  void plan(Context& ctx, Plan& p) override;
  void print(Context& ctx) override;
  // The run-time allocation of a dynamic array; nothing for other forms.
  virtual void allocate(Context& ctx, Plan& p);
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
  // The parameter as a procedure head or prototype writes it.
  virtual std::string signature() const;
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
  void plan(Context& ctx, Plan& p) override;
  void print(Context& ctx) override;
  // The extern declaration of the procedure.
  virtual std::string prototype() const;
  bool is_placeholder() const { return first_child == nullptr; }
};

// A user TYPE; its children are the member declarations.
struct btype : bexpr {
  const char* name = "";
  NameIndex* members = nullptr;
  btype() : bexpr(K_TYPE) {}
  void add_child(bnode* child) override;
  void plan(Context& ctx, Plan& p) override;
  void print(Context& ctx) override;
};

// A call of a procedure; its children are the arguments.
struct bfunccall : bexpr {
  bfunction* callee = nullptr;
  bfunccall() : bexpr(K_FUNCCALL) {}
  void plan(Context& ctx, Plan& p) override;
  void print(Context& ctx) override;
};

// EXIT FUNCTION / EXIT SUB.
struct bexitfunction : bnode {
  bfunction* procedure = nullptr;  // the procedure it leaves; null outside any
  bexitfunction() : bnode(K_EXIT) {}
  void plan(Context& ctx, Plan& p) override;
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
