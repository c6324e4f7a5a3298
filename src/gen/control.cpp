// The C text of control flow: IF with its branches, FOR, WHILE, EXIT
// PROGRAM, GOTO and labels, ON ... GOTO and ON ... GOSUB.
#include "gen/gen.h"

namespace bas2c {

void write_if(Gen& g, NodeRef r, Plan& p) {
  NodeRef cond = g.tree[r].first;
  p.text("if (");
  p.node(cond);
  p.text(")\n");
  p.each(g.tree, g.tree[cond].next);
}

// THEN, ELSEIF and ELSE branches.
void write_branch(Gen& g, NodeRef r, Plan& p) {
  const bnode& n = g.tree[r];
  switch (n.kind) {
    case K_THEN:
      p.text("{\n");
      p.each(g.tree, n.first);
      break;
    case K_ELSEIF:
      p.text("else if (");
      p.node(n.first);
      p.text(")\n{\n");
      p.each(g.tree, g.tree[n.first].next);
      break;
    default:
      p.text("else {\n");
      p.each(g.tree, n.first);
      break;
  }
  p.text("}\n");
}

// Children: the loop variable, start, limit, the step if written, body.
// Start, limit and step are converted to the loop variable's datatype as an
// assignment converts, and the step variable has the loop variable's type.
void write_for(Gen& g, NodeRef r, Plan& p) {
  const bnode& n = g.tree[r];
  int datatype = static_cast<int>(n.a);
  NodeRef var = n.first;
  NodeRef start = g.tree[var].next;
  NodeRef limit = g.tree[start].next;
  NodeRef step = (n.flags & F_HAS_STEP) ? g.tree[limit].next : 0;
  NodeRef body = step ? g.tree[step].next : g.tree[limit].next;
  int d = ++g.for_depth;
  auto write_step = [&] {
    if (step)
      p.converted(step, datatype);
    else
      p.text(datatype == DT_FIXED ? "fixed_from_int(1)" : "1");
  };
  p.node(var);
  p.text("=");
  p.converted(start, datatype);
  p.text(";\nwhile(_true) {\n");
  p.text(datatype_name(datatype));
  p.text(" _incr");
  p.number(d, 2);
  p.text(" = ");
  write_step();
  p.text(";\n");
  p.escape();
  // The loop ends once the variable is past the limit, in the direction
  // of the step. A limit whose operator binds no tighter than the
  // comparison (2 AND 5, 2 > 1) is put in parentheses to stay whole.
  const bnode& l = g.tree[limit];
  bool enclose = l.kind == K_OP && op_info[l.a].binding > 0 && op_info[l.a].binding <= op_info[OP_LT].binding;
  auto break_past = [&](const char* step_sign, const char* past) {
    p.text("if (_incr");
    p.number(d, 2);
    p.text(step_sign);
    p.node(var);
    p.text(past);
    if (enclose) p.text("(");
    p.converted(limit, datatype);
    if (enclose) p.text(")");
    p.text(") break;\n");
  };
  break_past("<0 && ", "<");
  break_past(">0 && ", ">");
  p.each(g.tree, body);
  p.text("_incr");
  p.number(d, 2);
  p.text("=");
  write_step();
  p.text(";\n");
  p.node(var);
  p.text("+=_incr");
  p.number(d, 2);
  p.text(";\n}\n");
  p.leave_for();
}

void write_while(Gen& g, NodeRef r, Plan& p) {
  NodeRef cond = g.tree[r].first;
  p.text("while(");
  p.node(cond);
  p.text(") {\n");
  p.escape();
  p.each(g.tree, g.tree[cond].next);
  p.text("}\n");
}

void write_exit_program(Gen&, NodeRef, Plan& p) { p.text("_exit_basic(0)"); }

void write_goto(Gen& g, NodeRef r, Plan& p) {
  p.text("goto ");
  p.text(g.tree.text_of(g.tree[r].a, g.ctx.names));
}

void write_label(Gen& g, NodeRef r, Plan& p) {
  p.text(g.tree.text_of(g.tree[r].a, g.ctx.names));
  p.text(":\n");
}

// ON ... GOTO / GOSUB: a switch whose cases are numbered from 1.
void write_on(Gen& g, NodeRef r, Plan& p) {
  const bnode& n = g.tree[r];
  p.text("switch(");
  p.converted(n.first, DT_INT);
  p.text(") {\n");
  int number = 0;
  for (NodeRef target = g.tree[n.first].next; target; target = g.tree[target].next) {
    p.text("case ");
    p.number(++number);
    p.text(": ");
    if (n.kind == K_ON_GOSUB) {
      p.node(target);
      p.text("; break;\n");
    } else if (!g.tree.text_of(g.tree[target].a, g.ctx.names).empty()) {
      p.text("goto ");
      p.node(target);
      p.text(";\n");
    } else {
      p.text("break;\n");
    }
  }
  p.text("}\n");
}

}  // namespace bas2c
