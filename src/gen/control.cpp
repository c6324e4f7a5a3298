// Control flow: IF with its branches, FOR, WHILE, EXIT, GOTO and labels,
// ON ... GOTO and ON ... GOSUB.
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

namespace {

struct bif : bnode {
  bif() : bnode(K_IF) {}
  void plan(Context&, Plan& p) override {
    p.text("if (");
    if (first_child) p.node(first_child);
    p.text(")\n");
    if (first_child) p.each(first_child->next);
  }
};

struct bthen : bnode {
  bthen() : bnode(K_THEN) {}
  void plan(Context&, Plan& p) override {
    p.text("{\n");
    p.each(first_child);
    p.text("}\n");
  }
};

struct belseif : bnode {
  belseif() : bnode(K_ELSEIF) {}
  void plan(Context&, Plan& p) override {
    p.text("else if (");
    if (first_child) p.node(first_child);
    p.text(")\n{\n");
    if (first_child) p.each(first_child->next);
    p.text("}\n");
  }
};

struct belse : bnode {
  belse() : bnode(K_ELSE) {}
  void plan(Context&, Plan& p) override {
    p.text("else {\n");
    p.each(first_child);
    p.text("}\n");
  }
};

// Children: the loop variable, start, limit, the step if written, body.
// Start, limit and step are converted to the loop variable's datatype as an
// assignment converts, and the step variable has the loop variable's type.
struct bfor : bnode {
  int datatype = DT_INT;  // the loop variable's
  bfor() : bnode(K_FOR) {}
  void plan(Context& ctx, Plan& p) override {
    bnode* var = first_child;
    bnode* start = var->next;
    bnode* limit = start->next;
    bnode* step = limit->next && is_expression(limit->next) ? limit->next : nullptr;
    bnode* body = step ? step->next : limit->next;
    int d = ++ctx.for_depth;
    auto write_step = [&] {
      if (step)
        p.converted(step, datatype);
      else
        p.text(datatype == DT_FIXED ? "fixed_from_int(1)" : "1");
    };
    p.node(var);
    p.text("=");
    p.converted(start, datatype);
    p.text(";\n");
    p.text("while(_true) {\n");
    p.textf("%s _incr%02d = ", datatype_name(datatype), d);
    write_step();
    p.text(";\n");
    if (ctx.opt.escape == 1) p.text("_escape(0);\n");
    p.textf("if (_incr%02d<0 && ", d);
    p.node(var);
    p.text("<");
    p.converted(limit, datatype);
    p.text(") break;\n");
    p.textf("if (_incr%02d>0 && ", d);
    p.node(var);
    p.text(">");
    p.converted(limit, datatype);
    p.text(") break;\n");
    p.each(body);
    p.textf("_incr%02d=", d);
    write_step();
    p.text(";\n");
    p.node(var);
    p.textf("+=_incr%02d;\n", d);
    p.text("}\n");
    p.leave_for();
  }
};

struct bwhile : bnode {
  bwhile() : bnode(K_WHILE) {}
  void plan(Context& ctx, Plan& p) override {
    p.text("while(");
    p.node(first_child);
    p.text(") {\n");
    if (ctx.opt.escape == 1) p.text("_escape(0);\n");
    p.each(first_child->next);
    p.text("}\n");
  }
};

struct bexit : bnode {
  bexit() : bnode(K_EXIT) {}
  void plan(Context&, Plan& p) override { p.text("break;\n"); }
};

struct bexitprogram : bnode {
  bexitprogram() : bnode(K_EXITPROGRAM) {}
  void plan(Context&, Plan& p) override { p.text("_exit_basic(0)"); }
};

struct bgoto : bexpr {
  const char* text = "";
  bgoto() : bexpr(K_GOTO) {}
  void plan(Context&, Plan& p) override { p.textf("goto %s", text); }
  void print(Context& ctx) override {
    ctx.diag += format_text("%d: bgoto '%s' type=%s\n", kind, text, datatype_name(datatype));
  }
};

struct blabel : bexpr {
  const char* text = "";
  blabel() : bexpr(K_LABEL) {}
  void plan(Context&, Plan& p) override { p.textf("%s:\n", text); }
  void print(Context& ctx) override {
    ctx.diag += format_text("%d: blabel '%s' type=%s\n", kind, text, datatype_name(datatype));
  }
};

// ON ... GOTO / GOSUB: a switch whose cases are numbered from 1.
struct bon : bnode {
  explicit bon(int k) : bnode(k) {}
  void plan(Context&, Plan& p) override {
    p.text("switch(");
    p.node(first_child);
    p.text(") {\n");
    int n = 0;
    for_each_item(first_child->next, [&](bnode* target) {
      p.textf("case %d: ", ++n);
      if (kind == K_ON_GOSUB) {
        p.node(target);
        p.text("; break;\n");
      } else if (static_cast<bterm*>(target)->text[0]) {
        p.text("goto ");
        p.node(target);
        p.text(";\n");
      } else {
        p.text("break;\n");
      }
    });
    p.text("}\n");
  }
};

// A loop counts with a single number: a char, int, long or DOUBLE.
int loop_datatype(Context& ctx, const char* name, int datatype, int dim) {
  if (dim != 0 || datatype < DT_CHAR || datatype > DT_FIXED)
    fatal_error(ctx, "%s(%d) ERROR - FOR variable %s is not a single number", ctx.file_name.c_str(), ctx.line, name);
  return datatype;
}

// EXIT FOR / EXIT WHILE leave the innermost loop, which must be of their
// kind and inside the current procedure (IF branches and TYPEs between do
// not count).
void check_exit(Context& ctx, int target, const char* message) {
  if (ctx.blocks.innermost_loop() != target) fatal_error(ctx, message, ctx.file_name.c_str(), ctx.line, ctx.line);
}

}  // namespace

void make_block_if(Context& ctx, bnode* cond) {
  bif* i = ctx.make<bif>();
  bthen* t = ctx.make<bthen>();
  i->add_child(cond);
  i->add_child(t);
  push_block(ctx, i);
  push_block(ctx, t);
}

bnode* make_line_if(Context& ctx, bnode* cond, bnode* inner) {
  if (ctx.statement_pushed)
    fatal_error(ctx, "%s(%d) ERROR - a one-line IF cannot open a block", ctx.file_name.c_str(), ctx.line);
  // The procedure or TYPE would land inside the IF.
  if (ctx.statement_closed)
    fatal_error(ctx, "%s(%d) ERROR - a one-line IF cannot end a FUNCTION, SUB or TYPE", ctx.file_name.c_str(),
                ctx.line);
  bif* i = ctx.make<bif>();
  bthen* t = ctx.make<bthen>();
  i->add_child(cond);
  i->add_child(t);
  if (inner) t->add_child(inner);
  return i;
}

void make_elseif(Context& ctx, bnode* cond) {
  pop_block(ctx, K_THEN, K_ELSEIF);
  belseif* e = ctx.make<belseif>();
  e->add_child(cond);
  ctx.blocks.top()->add_child(e);
  push_block(ctx, e);
}

void make_else(Context& ctx) {
  pop_block(ctx, K_THEN, K_ELSEIF);
  belse* e = ctx.make<belse>();
  ctx.blocks.top()->add_child(e);
  push_block(ctx, e);
}

bnode* end_if(Context& ctx) {
  pop_block(ctx, K_THEN, K_ELSE, K_ELSEIF);
  return pop_block(ctx, K_IF);
}

void make_for(Context& ctx, const char* name, bnode* start, bnode* limit, bnode* step) {
  bterm* var = make_reference(ctx, name);
  bfor* f = ctx.make<bfor>();
  if (bdim* local = find_local(ctx, name)) {
    f->datatype = loop_datatype(ctx, name, local->datatype, local->dim);
  } else if (bparam* p = find_param(ctx, name)) {
    f->datatype = loop_datatype(ctx, name, p->datatype, p->dim);
    if (p->by_ref == 1) var->decl = p;  // written (*name): the parameter is a pointer
  } else if (bdim* global = find_global(ctx, name)) {
    f->datatype = loop_datatype(ctx, name, global->datatype, global->dim);
    note_global_use(ctx, name, global);
  } else {
    declare_variable(ctx, name, DT_INT, nullptr, nullptr);
  }
  f->add_child(var);
  f->add_child(start);
  f->add_child(limit);
  if (step) f->add_child(step);
  push_block(ctx, f);
}

void make_while(Context& ctx, bnode* cond) {
  if (!cond)
    fatal_error(ctx, "%s(%d) ERROR - Function WHILE has missing expression.\n", ctx.file_name.c_str(), ctx.line);
  bwhile* w = ctx.make<bwhile>();
  w->add_child(cond);
  push_block(ctx, w);
}

bnode* make_exit_for(Context& ctx) {
  check_exit(ctx, K_FOR, "%s(%d) ERROR - Misplaced Exit For (line %d)\n");
  return ctx.make<bexit>();
}

bnode* make_exit_while(Context& ctx) {
  check_exit(ctx, K_WHILE, "%s(%d) ERROR - Misplaced Exit While (line %d)\n");
  return ctx.make<bexit>();
}

bnode* make_exit_program(Context& ctx) { return ctx.make<bexitprogram>(); }

bnode* make_goto(Context& ctx, const char* name) {
  bgoto* g = ctx.make<bgoto>();
  g->text = name;
  return g;
}

bnode* make_label(Context& ctx, const char* name) {
  check_declared_name(ctx, name);
  blabel* l = ctx.make<blabel>();
  l->text = name;
  return l;
}

bnode* make_on_goto(Context& ctx, bnode* selector, bnode* targets) {
  bon* n = ctx.make<bon>(K_ON_GOTO);
  n->add_child(selector);
  n->add_child(targets);
  return n;
}

bnode* make_on_gosub(Context& ctx, bnode* selector, bnode* targets) {
  bon* n = ctx.make<bon>(K_ON_GOSUB);
  n->add_child(selector);
  n->add_child(targets);
  return n;
}

}  // namespace bas2c
