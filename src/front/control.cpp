// Builders of control flow: IF with its branches, FOR, WHILE, EXIT, GOTO
// and labels, ON ... GOTO and ON ... GOSUB.
#include "front/front.h"

namespace bas2c {

namespace {

// A loop counts with a single number: a char, int, long or DOUBLE.
int loop_datatype(Front& f, uint32_t name, int datatype, int dim) {
  if (dim != 0 || datatype < DT_CHAR || datatype > DT_FIXED)
    fail(f, M_FOR_VARIABLE, f.ctx.names.text(name));
  return datatype;
}

// EXIT FOR / EXIT WHILE leave the innermost loop, which must be of their
// kind and inside the current procedure (IF branches and TYPEs between do
// not count).
void check_exit(Front& f, Kind target, Message message) {
  if (innermost_loop(f) != target) fail(f, message, f.ctx.line);
}

}  // namespace

void make_block_if(Front& f, NodeRef cond) {
  cond = finish_expression(f, cond);
  need_number(f, cond, "the condition of IF");
  NodeRef then = f.tree.make(K_THEN);
  NodeRef n = f.tree.make(K_IF);
  IfView(f.tree, n).make(cond, then);
  push_block(f, n, K_IF);
  f.blocks.back().last = then;
  push_block(f, then, K_THEN);
}

NodeRef make_line_if(Front& f, NodeRef cond, NodeRef inner) {
  if (f.statement_pushed)
    fail(f, M_LINE_IF_OPENS_BLOCK);
  // The procedure or TYPE would land inside the IF.
  if (f.statement_closed)
    fail(f, M_LINE_IF_ENDS_BLOCK);
  cond = finish_expression(f, cond);
  need_number(f, cond, "the condition of IF");
  NodeRef then = f.tree.make(K_THEN);
  BranchView(f.tree, then).make(0, inner);
  NodeRef n = f.tree.make(K_IF);
  IfView(f.tree, n).make(cond, then);
  return n;
}

void make_elseif(Front& f, NodeRef cond) {
  cond = finish_expression(f, cond);
  need_number(f, cond, "the condition of ELSEIF");
  pop_block(f, K_THEN, K_ELSEIF);
  NodeRef e = f.tree.make(K_ELSEIF);
  BranchView(f.tree, e).make(cond, 0);
  append_to_block(f, e);
  push_block(f, e, K_ELSEIF);
  f.blocks.back().last = cond;
}

void make_else(Front& f) {
  pop_block(f, K_THEN, K_ELSEIF);
  NodeRef e = f.tree.make(K_ELSE);
  append_to_block(f, e);
  push_block(f, e, K_ELSE);
}

NodeRef end_if(Front& f) {
  pop_block(f, K_THEN, K_ELSE, K_ELSEIF);
  return pop_block(f, K_IF);
}

void make_for(Front& f, uint32_t name, NodeRef start, NodeRef limit, NodeRef step) {
  Tree& tree = f.tree;
  start = finish_expression(f, start);
  limit = finish_expression(f, limit);
  step = finish_expression(f, step);
  need_number(f, start, "the start of FOR");
  need_number(f, limit, "the limit of FOR");
  if (step) need_number(f, step, "the step of FOR");
  NodeRef var = make_reference(f, name);
  int datatype = DT_INT;
  // A procedure's name, or inside a FUNCTION its result, is no loop
  // variable: a new int of that name would meet the procedure in C.
  if (find_open_procedure(f, name) || (find_procedure(f, name) && !find_local(f, name) && !find_param(f, name) &&
                                       !find_global(f, name)))
    fail(f, M_FOR_PROCEDURE, f.ctx.names.text(name));
  if (uint32_t local = find_local(f, name)) {
    const bdim& v = f.program.variables[local];
    datatype = loop_datatype(f, name, v.datatype, v.dim);
  } else if (uint32_t p = find_param(f, name)) {
    const bparam& param = f.program.params[p];
    datatype = loop_datatype(f, name, param.datatype, param.dim);
    if (param.by_ref) tree[var].flags |= F_BY_REF;  // written (*name): the parameter is a pointer
  } else if (uint32_t global = find_global(f, name)) {
    const bdim& v = f.program.variables[global];
    datatype = loop_datatype(f, name, v.datatype, v.dim);
    note_global_use(f, name);
  } else {
    declare_variable(f, name, DT_INT, 0, 0);
  }
  NodeRef n = tree.make(K_FOR);
  ForView loop(tree, n);
  loop.make(datatype, var, start, limit, step);
  push_block(f, n, K_FOR);
  f.blocks.back().last = loop.head_end();
}

void make_while(Front& f, NodeRef cond) {
  if (!cond) fail(f, M_WHILE_WITHOUT_CONDITION);
  cond = finish_expression(f, cond);
  need_number(f, cond, "the condition of WHILE");
  NodeRef w = f.tree.make(K_WHILE);
  BranchView(f.tree, w).make(cond, 0);
  push_block(f, w, K_WHILE);
  f.blocks.back().last = cond;
}

NodeRef make_exit_for(Front& f) {
  check_exit(f, K_FOR, M_EXIT_FOR_MISPLACED);
  return f.tree.make(K_EXIT);
}

NodeRef make_exit_while(Front& f) {
  check_exit(f, K_WHILE, M_EXIT_WHILE_MISPLACED);
  return f.tree.make(K_EXIT);
}

NodeRef make_exit_program(Front& f) { return f.tree.make(K_EXITPROGRAM); }

namespace {

// A GOTO's label must stand in the same procedure, or in the main
// program: C jumps only within a function.
void note_jump(Front& f, uint32_t label) {
  (f.procedure ? f.procedure_jumps : f.main_jumps).push_back({label, 0, f.ctx.file_name, f.ctx.line, f.tree.stamp()});
}

void check_jumps(Front& f, std::vector<Pending>& jumps, uint32_t procedure) {
  for (const Pending& j : jumps)
    if (!f.labels.find(uint64_t(procedure) << 32 | j.name)) {
      std::string where = procedure ? format_text("%s %s", f.program.procedures[procedure].datatype == DT_VOID ? "SUB" : "FUNCTION",
                                                  f.ctx.names.text(f.program.procedures[procedure].name))
                                    : std::string("the main program");
      fail_at(f, j, M_LABEL_UNDEFINED, f.ctx.names.text(j.name), where.c_str());
    }
  jumps.clear();
}

}  // namespace

void check_procedure_jumps(Front& f) { check_jumps(f, f.procedure_jumps, f.procedure); }

void finish_program(Front& f) { check_jumps(f, f.main_jumps, 0); }

NodeRef make_goto(Front& f, uint32_t name) {
  note_jump(f, name);
  NodeRef g = f.tree.make(K_GOTO);
  LabelView(f.tree, g).set_label(name);
  return g;
}

NodeRef make_label(Front& f, uint32_t name) {
  check_declared_name(f, name);
  uint64_t key = uint64_t(f.procedure) << 32 | name;
  if (f.labels.find(key)) fail(f, M_LABEL_TWICE, f.ctx.names.text(name));
  f.labels.add(key, 1);
  NodeRef l = f.tree.make(K_LABEL);
  LabelView(f.tree, l).set_label(name);
  return l;
}

namespace {

NodeRef make_on(Front& f, Kind kind, NodeRef selector, NodeRef targets) {
  selector = finish_expression(f, selector);
  need_number(f, selector, "the selector of ON");
  NodeRef n = f.tree.make(kind);
  OnView(f.tree, n).make(selector, finish_expression(f, targets));
  return n;
}

}  // namespace

NodeRef make_on_goto(Front& f, NodeRef selector, NodeRef targets) {
  NodeRef n = make_on(f, K_ON_GOTO, selector, targets);
  for (NodeRef t = OnView(f.tree, n).targets(); t; t = f.tree[t].next) {
    uint32_t label = TermView(f.tree, t).name();
    if (!f.name(label).empty()) note_jump(f, label);
  }
  return n;
}

NodeRef make_on_gosub(Front& f, NodeRef selector, NodeRef targets) {
  NodeRef n = make_on(f, K_ON_GOSUB, selector, targets);
  // Each target is a call of a procedure, which stands as a statement.
  int number = 0;
  for (NodeRef t = OnView(f.tree, n).targets(); t; t = f.tree[t].next) {
    number++;
    if (f.tree[t].kind != K_FUNCCALL)
      fail_node(f, t, M_GOSUB_TARGET, number);
    f.tree[t].flags |= F_GOSUB;
  }
  return n;
}

}  // namespace bas2c
