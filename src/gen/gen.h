// C generation: the builders that the grammar's actions call, and the node
// classes that more than one stage needs to see.
#pragma once

#include <initializer_list>

#include "driver/context.h"
#include "tree/tree.h"

namespace bas2c {

// The program node: root of the tree and bottom of the block stack.
struct bprogram : bnode {
  const char* name = "";
  Context* ctx = nullptr;
  bprogram() : bnode(K_PROGRAM) {}
  void add_child(bnode* child) override;
  void child_unlinked(bnode* child) override;
  void plan(Context& ctx, Plan& p) override;
};

bprogram* make_program(Context& ctx, const char* name);

// Operator codes of bop.
enum OpCode {
  OP_AND = 0, OP_OR = 1, OP_NEQ = 2, OP_LE = 3, OP_GE = 4, OP_GT = 5,
  OP_ASSIGN = 6, OP_LT = 7, OP_ADD = 8, OP_SUB = 9, OP_MUL = 10, OP_DIV = 11,
  OP_PAREN = 12, OP_EQ = 18, OP_NEG = 19, OP_PLUS = 20, OP_NOT = 21, OP_MOD = 22
};

// An operator; children are the left operand (if any) and the right one.
struct bop : bexpr {
  int op = 0;
  bop() : bexpr(K_OP) {}
  void plan(Context& ctx, Plan& p) override;
  void print(Context& ctx) override;
};

// Expressions (and the assignment, an operator node).
bnode* make_operator(Context& ctx, bnode* left, int op, bnode* right);
bnode* make_math(Context& ctx, const char* name, bnode* arg1, bnode* arg2, int datatype);
bnode* make_literal(Context& ctx, const char* text, int datatype);
bnode* make_string_literal(Context& ctx, const char* text);
bnode* make_constant(Context& ctx, const char* text);  // named constants: int, constant 1
// The datatype of an operator node over its operands; -1 for an unknown code.
int operator_datatype(int op, bnode* left, bnode* right);
// Types the calls made before their procedure's definition by the definition.
void type_early_calls(Context& ctx);

// Declarations and procedures.
void declare_variable(Context& ctx, const char* name, int datatype, bnode* subscript, const char* type_name);
bnode* make_type(Context& ctx, const char* name);
void declare_member(Context& ctx, const char* name, bnode* subscript, int datatype, const char* type_name);
bnode* define_procedure(Context& ctx, const char* name, bnode* params, int datatype);
bnode* make_param(Context& ctx, const char* name, int datatype, int dim, int by_ref);
bnode* make_call(Context& ctx, const char* name, bnode* args);
// A call of a known procedure (defined, open or placeholder).
bfunccall* make_call_of(Context& ctx, bfunction* callee, bnode* args);
bnode* make_exit_function(Context& ctx);

// Control flow.
void make_block_if(Context& ctx, bnode* cond);
bnode* make_line_if(Context& ctx, bnode* cond, bnode* inner);
void make_elseif(Context& ctx, bnode* cond);
void make_else(Context& ctx);
bnode* end_if(Context& ctx);
void make_for(Context& ctx, const char* name, bnode* start, bnode* limit, bnode* step);
void make_while(Context& ctx, bnode* cond);
bnode* make_exit_for(Context& ctx);
bnode* make_exit_while(Context& ctx);
bnode* make_exit_program(Context& ctx);
bnode* make_goto(Context& ctx, const char* name);
bnode* make_label(Context& ctx, const char* name);
bnode* make_on_goto(Context& ctx, bnode* selector, bnode* targets);
bnode* make_on_gosub(Context& ctx, bnode* selector, bnode* targets);

// Text output and input.
bnode* make_print(Context& ctx, bnode* items);
bnode* make_printno(Context& ctx, bnode* file, bnode* items);
bnode* make_printxy(Context& ctx, bnode* x, bnode* y, bnode* items);
bnode* make_sprint(Context& ctx, bnode* target, bnode* items);
bnode* make_input(Context& ctx, bnode* prompt, bnode* target);
bnode* make_inputxy(Context& ctx, bnode* x, bnode* y, bnode* prompt, bnode* target);

// Files, strings and inline C.
bnode* make_open(Context& ctx, bnode* name, int mode, bnode* number);
bnode* make_put(Context& ctx, bnode* number, bnode* position, bnode* variable);
bnode* make_get(Context& ctx, bnode* number, bnode* position, bnode* variable);
bnode* make_inline(Context& ctx, const char* text);
bnode* make_outline(Context& ctx, const char* text);

// Device runtime calls that have their own shape.
bnode* make_music(Context& ctx, int operation, int foreground, bnode* value);
bnode* make_keyclick(Context& ctx, int enabled);
bnode* make_menu(Context& ctx, const char* variable, bnode* items);
bnode* make_menuxy(Context& ctx, bnode* x, bnode* y, const char* variable, bnode* items);
bnode* make_3dget(Context& ctx, bnode* room, const char* a, const char* b, const char* c);
bnode* make_sprite_get(Context& ctx, std::initializer_list<bnode*> args);

// Calls of the runtime that follow the common pattern: the function, the
// arguments in order, fixed texts for those left out. One row each.
enum RuntimeCall {
  RC_LINE, RC_POINT, RC_RECT, RC_RECTFILL, RC_CIRCLE, RC_CIRCFILL, RC_CLS,
  RC_INK, RC_PAPER, RC_FONT, RC_PAGE, RC_PAGECOPY,
  RC_SPRITE, RC_SPRITE_GET, RC_MOVE, RC_REDRAW,
  RC_3DROOM, RC_3DSPRITE, RC_3DREDRAW, RC_3DWALL, RC_3DMOVE, RC_3DRMOVE, RC_3DGET,
  RC_BEEP, RC_VIBRATE, RC_SCORE_UPDATE, RC_SCORE_SHOW, RC_WAIT, RC_SENDMESSAGE,
  RC_KEY, RC_GETKEY, RC_CHAR, RC_GETCHAR, RC_COLLISION, RC_3DCOLLISION,
  RC_USERMENU, RC_TOCYID, RC_TOUSER, RC_DIALOG, RC_WRAP,
  RC_CLOSE, RC_EOF, RC_FINDFILE, RC_NEXTFILE, RC_FILELIST, RC_EXISTS,
  RC_REMOVE, RC_RENAME, RC_LOAD, RC_MID, RC_RIGHT, RC_LEN, RC_TOKENIZE,
  RC_COUNT
};

bnode* make_runtime_call(Context& ctx, RuntimeCall row, std::initializer_list<bnode*> args);

}  // namespace bas2c
