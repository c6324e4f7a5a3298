// The C text of control flow: IF with its branches, FOR, WHILE, EXIT
// PROGRAM, GOTO and labels, ON ... GOTO and ON ... GOSUB.
#include "gen/gen.h"

namespace bas2c {

void write_if(Gen& g, NodeRef r, Plan& p) {
  IfView n(g.tree, r);
  p.text("if (");
  p.node(n.condition());
  p.text(")\n");
  p.each(g.tree, n.branches());
}

// THEN, ELSEIF and ELSE branches.
void write_branch(Gen& g, NodeRef r, Plan& p) {
  BranchView n(g.tree, r);
  switch (n.kind()) {
    case K_THEN:
      p.text("{\n");
      break;
    case K_ELSEIF:
      p.text("else if (");
      p.node(n.condition());
      p.text(")\n{\n");
      break;
    default:
      p.text("else {\n");
      break;
  }
  p.each(g.tree, n.statements());
  p.text("}\n");
}

// Children: the loop variable, start, limit, the step if written, body.
// Start, limit and step are converted to the loop variable's datatype as an
// assignment converts, and the step variable has the loop variable's type.
void write_for(Gen& g, NodeRef r, Plan& p) {
  ForView loop(g.tree, r);
  int datatype = loop.loop_datatype();
  NodeRef var = loop.variable(), start = loop.start(), limit = loop.limit(), step = loop.step();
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
  bool enclose = false;
  if (g.tree[limit].kind == K_OP) {
    int binding = op_info[OperatorView(g.tree, limit).op()].binding;
    enclose = binding > 0 && binding <= op_info[OP_LT].binding;
  }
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
  p.each(g.tree, loop.body());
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
  BranchView loop(g.tree, r);
  p.text("while(");
  p.node(loop.condition());
  p.text(") {\n");
  p.escape();
  p.each(g.tree, loop.statements());
  p.text("}\n");
}

void write_exit_program(Gen&, NodeRef, Plan& p) { p.text("_exit_basic(0)"); }

void write_goto(Gen& g, NodeRef r, Plan& p) {
  p.text("goto ");
  p.text(g.tree.text_of(LabelView(g.tree, r).label(), g.ctx.names));
}

void write_label(Gen& g, NodeRef r, Plan& p) {
  p.text(g.tree.text_of(LabelView(g.tree, r).label(), g.ctx.names));
  p.text(":\n");
}

// ON ... GOTO / GOSUB: a switch whose cases are numbered from 1.
void write_on(Gen& g, NodeRef r, Plan& p) {
  OnView n(g.tree, r);
  p.text("switch(");
  p.converted(n.selector(), DT_INT);
  p.text(") {\n");
  int number = 0;
  for (NodeRef target = n.targets(); target; target = g.tree[target].next) {
    p.text("case ");
    p.number(++number);
    p.text(": ");
    if (n.kind() == K_ON_GOSUB) {
      p.node(target);
      p.text("; break;\n");
    } else if (!g.tree.text_of(TermView(g.tree, target).text(), g.ctx.names).empty()) {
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
