// Control flow: IF with its branches, FOR, WHILE, EXIT, GOTO and labels,
// ON ... GOTO and ON ... GOSUB.
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

namespace {

void generate_from(Context& ctx, bnode* first) {
  for (bnode* c = first; c; c = c->next) c->generate(ctx);
}

struct bif : bnode {
  bif() : bnode(K_IF) {}
  void generate(Context& ctx) override {
    ctx.out->put("if (");
    if (first_child) first_child->generate(ctx);
    ctx.out->put(")\n");
    if (first_child) generate_from(ctx, first_child->next);
  }
};

struct bthen : bnode {
  bthen() : bnode(K_THEN) {}
  void generate(Context& ctx) override {
    ctx.out->put("{\n");
    generate_from(ctx, first_child);
    ctx.out->put("}\n");
  }
};

struct belseif : bnode {
  belseif() : bnode(K_ELSEIF) {}
  void generate(Context& ctx) override {
    ctx.out->put("else if (");
    if (first_child) first_child->generate(ctx);
    ctx.out->put(")\n{\n");
    if (first_child) generate_from(ctx, first_child->next);
    ctx.out->put("}\n");
  }
};

struct belse : bnode {
  belse() : bnode(K_ELSE) {}
  void generate(Context& ctx) override {
    ctx.out->put("else {\n");
    generate_from(ctx, first_child);
    ctx.out->put("}\n");
  }
};

// Children: the loop variable, start, limit, the step if written, body.
// Start, limit and step are converted to the loop variable's datatype as an
// assignment converts, and the step variable has the loop variable's type.
struct bfor : bnode {
  int datatype = DT_INT;  // the loop variable's
  bfor() : bnode(K_FOR) {}
  void generate(Context& ctx) override {
    Writer& w = *ctx.out;
    bnode* var = first_child;
    bnode* start = var->next;
    bnode* limit = start->next;
    bnode* step = limit->next && is_expression(limit->next) ? limit->next : nullptr;
    bnode* body = step ? step->next : limit->next;
    int d = ++ctx.for_depth;
    auto write_step = [&] {
      if (step)
        write_converted(ctx, step, datatype);
      else
        w.put(datatype == DT_FIXED ? "fixed_from_int(1)" : "1");
    };
    var->generate(ctx);
    w.put('=');
    write_converted(ctx, start, datatype);
    w.put(";\n");
    w.put("while(_true) {\n");
    w.putf("%s _incr%02d = ", datatype_name(datatype), d);
    write_step();
    w.put(";\n");
    if (ctx.opt.escape == 1) w.put("_escape(0);\n");
    w.putf("if (_incr%02d<0 && ", d);
    var->generate(ctx);
    w.put('<');
    write_converted(ctx, limit, datatype);
    w.put(") break;\n");
    w.putf("if (_incr%02d>0 && ", d);
    var->generate(ctx);
    w.put('>');
    write_converted(ctx, limit, datatype);
    w.put(") break;\n");
    generate_from(ctx, body);
    w.putf("_incr%02d=", d);
    write_step();
    w.put(";\n");
    var->generate(ctx);
    w.putf("+=_incr%02d;\n", d);
    w.put("}\n");
    ctx.for_depth--;
  }
};

struct bwhile : bnode {
  bwhile() : bnode(K_WHILE) {}
  void generate(Context& ctx) override {
    ctx.out->put("while(");
    first_child->generate(ctx);
    ctx.out->put(") {\n");
    if (ctx.opt.escape == 1) ctx.out->put("_escape(0);\n");
    generate_from(ctx, first_child->next);
    ctx.out->put("}\n");
  }
};

struct bexit : bnode {
  bexit() : bnode(K_EXIT) {}
  void generate(Context& ctx) override { ctx.out->put("break;\n"); }
};

struct bexitprogram : bnode {
  bexitprogram() : bnode(K_EXITPROGRAM) {}
  void generate(Context& ctx) override { ctx.out->put("_exit_basic(0)"); }
};

struct bgoto : bexpr {
  const char* text = "";
  bgoto() : bexpr(K_GOTO) {}
  void generate(Context& ctx) override {
    ctx.out->put("goto ");
    ctx.out->put(text);
  }
  void print(Context& ctx) override {
    ctx.diag += format_text("%d: bgoto '%s' type=%s\n", kind, text, datatype_name(datatype));
  }
};

struct blabel : bexpr {
  const char* text = "";
  blabel() : bexpr(K_LABEL) {}
  void generate(Context& ctx) override {
    ctx.out->put(text);
    ctx.out->put(":\n");
  }
  void print(Context& ctx) override {
    ctx.diag += format_text("%d: blabel '%s' type=%s\n", kind, text, datatype_name(datatype));
  }
};

// ON ... GOTO / GOSUB: a switch whose cases are numbered from 1.
struct bon : bnode {
  explicit bon(int k) : bnode(k) {}
  void generate(Context& ctx) override {
    Writer& w = *ctx.out;
    w.put("switch(");
    first_child->generate(ctx);
    w.put(") {\n");
    int n = 0;
    for_each_item(first_child->next, [&](bnode* target) {
      w.putf("case %d: ", ++n);
      if (kind == K_ON_GOSUB) {
        target->generate(ctx);
        w.put("; break;\n");
      } else if (static_cast<bterm*>(target)->text[0]) {
        w.put("goto ");
        target->generate(ctx);
        w.put(";\n");
      } else {
        w.put("break;\n");
      }
    });
    w.put("}\n");
  }
};

// A loop counts with a single number: a char, int, long or DOUBLE.
int loop_datatype(Context& ctx, const char* name, int datatype, int dim) {
  if (dim != 0 || datatype < DT_CHAR || datatype > DT_FIXED)
    fatal_error(ctx, "%s(%d) ERROR - FOR variable %s is not a single number", ctx.file_name.c_str(), ctx.line, name);
  return datatype;
}

// EXIT FOR / EXIT WHILE leave the innermost loop, which must be of their
// kind and inside the current procedure.
void check_exit(Context& ctx, int target, const char* message) {
  for (int i = ctx.level(); i >= 0; i--) {
    int k = ctx.blocks[i]->kind;
    if (k == K_IF || k == K_THEN || k == K_ELSEIF || k == K_ELSE || k == K_TYPE) continue;
    if (k == target) return;
    break;
  }
  fatal_error(ctx, message, ctx.file_name.c_str(), ctx.line, ctx.line);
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
  ctx.blocks.back()->add_child(e);
  push_block(ctx, e);
}

void make_else(Context& ctx) {
  pop_block(ctx, K_THEN, K_ELSEIF);
  belse* e = ctx.make<belse>();
  ctx.blocks.back()->add_child(e);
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
