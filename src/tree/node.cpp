// The base node operations, the kind table, lists and statement wrappers.
#include <algorithm>
#include <cstdarg>

#include "driver/context.h"
#include "tree/tree.h"

namespace bas2c {

// Works on nodes linked by pointers (parent, first and last child, previous and next sibling). It
// names kinds and datatypes for diagnostics, links and unlinks children, prints subtrees and turns
// a subtree into C text. Generation asks each node's plan() for steps (text, a child, a converted
// operand, leaving a FOR, a failure) and runs them on an explicit stack. A child is expanded only
// when its step is reached, so the output keeps the plan's order. Lists, statements, terms and
// expressions are built here from parser results.
const char* const kind_names[KIND_COUNT] = {
    "dim", "if", "for", "open", "close", "print", "function", "max", "then", "else",
    "elseif", "while", "function", "program", "op", "term", "body", "expr", "stmt",
    "read", "append", "write", "parm", "statement", "exit", "list", "param",
    "funccall", "wait", "input", "line", "point", "ink", "paper", "cls", "printxy",
    "math", "key", "eof", "put", "get", "printno", "mid", "right", "inline", "font",
    "goto", "label", "type", "sprite", "move", "redraw", "collision", "music",
    "vibrate", "on_goto", "on_gosub", "score", "menu", "keyclick", "exitprogram",
    "outline", "getchar", "getkey", "char", "sendmessage", "sprint", "tokenize",
    "usermenu", "tocyid", "touser", "dialog", "3droom", "3dsprite", "3dredraw",
    "3dwall", "3dcollision", "3dmove", "3drmove", "3dget", "sprite_get", "findfile",
    "nextfile", "filelist", "inputxy", "rect", "rectfill", "page", "pagecopy",
    "remove", "rename", "exists", "load", "len", "wrap", "circle", "circfill",
};

// Codes 0 to 5 name void to struct, so 4 gives "fixed"; a negative or larger code gives "unknown".
const char* datatype_name(int datatype) {
  static const char* const names[] = {"void", "char", "int", "long", "fixed", "struct"};
  return datatype >= 0 && datatype <= 5 ? names[datatype] : "unknown";
}

void bnode::destroy() {
  // Detaches every node of the subtree, walking it with a stack of its own;
  // the records themselves are released with the translation's arena.
  std::vector<bnode*> todo{this};
  while (!todo.empty()) {
    bnode* n = todo.back();
    todo.pop_back();
    for (bnode* c = n->first_child; c;) {
      bnode* next = c->next;
      todo.push_back(c);
      c->parent = c->next = c->prev = nullptr;
      c = next;
    }
    // Only descendants lose their links; the root keeps its own parent and siblings.
    n->first_child = n->last_child = nullptr;
  }
}

// Appends in constant time through last_child. The child's former parent and siblings are not
// updated, so it must be unlinked before it is added elsewhere.
void bnode::add_child(bnode* child) {
  child->parent = this;
  child->prev = last_child;
  child->next = nullptr;
  if (last_child)
    last_child->next = child;
  else
    first_child = child;
  last_child = child;
}

void bnode::unlink() {
  if (prev) prev->next = next;
  if (next) next->prev = prev;
  // The parent's first and last child are corrected before child_unlinked runs, so the hook sees
  // the list without this node.
  if (parent) {
    if (parent->last_child == this) parent->last_child = prev;
    if (parent->first_child == this) parent->first_child = next;
    parent->child_unlinked(this);
  }
  parent = next = prev = nullptr;
}

void bnode::plan(Context&, Plan&) {}

void bnode::dump(Context& ctx) {
  // Depth first, with a stack of its own: each node's line, then its
  // children's, one " | " deeper.
  struct Entry {
    bnode* node;
    int depth;
  };
  std::vector<Entry> todo{{this, ctx.dump_depth}};
  while (!todo.empty()) {
    Entry e = todo.back();
    todo.pop_back();
    for (int i = 0; i < e.depth; i++) ctx.diag += " | ";
    ctx.dump_depth = e.depth + 1;
    e.node->print(ctx);
    size_t at = todo.size();
    for (bnode* c = e.node->first_child; c; c = c->next) todo.push_back({c, e.depth + 1});
    // Reversing the children just pushed puts the first child on top, so the lines come out in
    // sibling order.
    std::reverse(todo.begin() + static_cast<long>(at), todo.end());
  }
  ctx.dump_depth = 0;
}

void bnode::print(Context& ctx) {
  ctx.diag += format_text("%d: %s\n", kind, kind >= 0 && kind < KIND_COUNT ? kind_names[kind] : "?");
}

// Every item is followed by a comma, the last one too: items x and y give "x,y,".
void blist::plan(Context&, Plan& p) {
  for (bnode* c = first_child; c; c = c->next) {
    p.node(c);
    p.text(",");
  }
}

void bstatement::plan(Context&, Plan& p) {
  p.each(first_child);
  p.text(";\n");
}

// Writing

void Plan::copy(std::string_view s) { steps.push_back({Step::kText, 0, nullptr, store_.copy(s), s.size()}); }

void Plan::textf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  copy(text);
}

void Plan::each(bnode* first) {
  for (bnode* c = first; c; c = c->next) node(c);
}

// The message is stored as an ordinary text step whose kind is then changed. generate throws it
// only when that step is reached in output order.
void Plan::fail(std::string_view message) {
  copy(message);
  steps.back().kind = Step::kFail;
}

void bnode::generate(Context& ctx) {
  Writer& w = *ctx.out;
  std::vector<Plan::Step> todo;  // the next step last
  Plan plan(ctx.arena);
  auto expand = [&](bnode* n) {
    plan.steps.clear();
    n->plan(ctx, plan);
    todo.insert(todo.end(), plan.steps.rbegin(), plan.steps.rend());
  };
  expand(this);
  while (!todo.empty()) {
    Plan::Step s = todo.back();
    todo.pop_back();
    switch (s.kind) {
      case Plan::Step::kText:
        w.put(std::string_view(s.text, s.size));
        break;
      case Plan::Step::kNode:
        expand(s.node);
        break;
      case Plan::Step::kConverted: {
        const char* conversion = conversion_to(s.datatype, s.node);
        if (conversion) {
          w.put(conversion);
          // The ")" is pushed before the operand expands, so it sits below the operand's steps and
          // is written after them. A fixed target with an int operand gives "fixed_from_int("
          // operand ")".
          todo.push_back({Plan::Step::kText, 0, nullptr, ")", 1});
        }
        expand(s.node);
        break;
      }
      case Plan::Step::kLeaveFor:
        // The depth drops only when this step is reached, after every step planned before it has
        // been written.
        ctx.for_depth--;
        break;
      case Plan::Step::kFail:
        throw Failure{1, std::string(s.text, s.size) + "\n"};
    }
  }
}

// Only FIXED needs a call. A non-FIXED operand (or none, taken as void) wanted as FIXED gets
// fixed_from_int, a FIXED operand wanted as anything else gets fixed_to_int, and kAsTheyAre never
// converts.
const char* conversion_to(int datatype, bnode* operand) {
  bexpr* e = operand ? operand->as_expr() : nullptr;
  int own = e ? e->datatype : DT_VOID;
  if (datatype == kAsTheyAre) return nullptr;
  if (datatype == DT_FIXED && own != DT_FIXED) return "fixed_from_int(";
  if (own == DT_FIXED && datatype != DT_FIXED) return "fixed_to_int(";
  return nullptr;
}

bnode* append_to_list(Context& ctx, bnode* left, bnode* right) {
  // A sequence that begins with an empty item is not valid source.
  if (!left) parse_error(ctx, "parse error");
  // A left side that is already a list grows in place, so a, b, c becomes one list of three rather
  // than nested lists.
  if (left->kind == K_LIST) {
    left->add_child(right);
    return left;
  }
  blist* list = ctx.make<blist>();
  list->add_child(left);
  list->add_child(right);
  return list;
}

bnode* wrap_statement(Context& ctx, bnode* node) {
  bstatement* s = ctx.make<bstatement>();
  // A null node gives an empty statement, which plans as just ";\n".
  if (node) s->add_child(node);
  return s;
}

// Typed records

void bexpr::print(Context& ctx) {
  ctx.diag += format_text("%d: bexpr type=%s dim=%d\n", kind, datatype_name(datatype), dim);
}

void bterm::print(Context& ctx) {
  ctx.diag += format_text("%d: bterm '%s' type=%s dim=%d\n", kind, text, datatype_name(datatype), dim);
}

bterm* make_term(Context& ctx, const char* text, int datatype, int constant, int dim) {
  bterm* t = ctx.make<bterm>();
  t->text = ctx.copy(text ? text : "");
  t->datatype = static_cast<int16_t>(datatype);
  t->constant = constant;
  t->dim = dim;
  return t;
}

bexpr* wrap_expression(Context& ctx, bnode* value) {
  bexpr* e = ctx.make<bexpr>();
  // The datatype, constant flag and dim are copied only from an expression child; any other child,
  // or none, leaves the defaults.
  if (bexpr* v = value ? value->as_expr() : nullptr) {
    e->datatype = v->datatype;
    e->constant = v->constant;
    e->dim = v->dim;
  }
  if (value) e->add_child(value);
  return e;
}

}  // namespace bas2c
