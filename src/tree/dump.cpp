// The diagnostic lines of nodes and records, and dumps of subtrees.
#include "tree/tree.h"

namespace bas2c {

// Appends diagnostic text to ctx.diag. print_node writes one line for a node, chosen by its kind
// and read through that kind's view, and print_param writes one line for a parameter record.
// dump_node walks a subtree depth first and indents each line by one " | " per level, starting
// from ctx.dump_depth. A kind with no case of its own gets the expression line when its
// runtime-call row sets expr_print, and otherwise its name from kind_names. The walk keeps its own
// stack, so a deep tree does not deepen the call stack.
void print_node(Context& ctx, const Tree& tree, const Program& program, NodeRef r) {
  const bnode& n = tree[r];
  std::string& out = ctx.diag;
  const char* type = datatype_name(n.datatype);
  switch (n.kind) {
    case K_TERM:
      out += format_text("%d: bterm '%s' type=%s dim=%d\n", n.kind,
                         std::string(tree.text_of(TermView(tree, r).text(), ctx.names)).c_str(), type, n.dim);
      return;
    case K_OP: {
      int op = OperatorView(tree, r).op();
      // An operator code outside op_info prints as "?" instead of reading past the table.
      out += format_text("%d: bop '%s' this->datatype=%s\n", n.kind, op < OP_COUNT ? op_info[op].name : "?", type);
      return;
    }
    case K_MATH:
      out += format_text("%d bmath: %s\n", n.kind, math_info[MathView(tree, r).function()].name);
      return;
    case K_FUNCCALL:
      out += format_text("%d: bfunccall datatype=%s\n", n.kind,
                         datatype_name(program.procedures[CallView(tree, r).procedure()].datatype));
      return;
    case K_GOTO:
    case K_LABEL:
      out += format_text("%d: %s '%s' type=%s\n", n.kind, n.kind == K_GOTO ? "bgoto" : "blabel",
                         std::string(tree.text_of(LabelView(tree, r).label(), ctx.names)).c_str(), type);
      return;
    case K_DIM: {
      const bdim& d = program.variables[DimView(tree, r).variable()];
      out += format_text("%d: bdim '%s' type=%s, dim=%d\n", n.kind, ctx.names.text(d.name), datatype_name(d.datatype),
                         d.dim);
      return;
    }
    case K_TYPE:
      // A type declaration always shows "void" as its type.
      out += format_text("%d: btype '%s' type=%s\n", n.kind, ctx.names.text(program.types[TypeView(tree, r).type()].name),
                         "void");
      return;
    case K_FUNCTION: {
      const bfunction& f = program.procedures[ProcedureView(tree, r).procedure()];
      out += format_text("%d: bfunction %s as %s\n", n.kind, ctx.names.text(f.name), datatype_name(f.datatype));
      return;
    }
    case K_EXPR:
      out += format_text("%d: bexpr type=%s dim=%d\n", n.kind, type, n.dim);
      return;
    default:
      break;
  }
  // The runtime calls whose records are expression records.
  const CallInfo* row = n.kind != K_LIST ? RuntimeCallView::row_of(n) : nullptr;
  if (row && row->expr_print) {
    out += format_text("%d: bexpr type=%s dim=%d\n", n.kind, type, n.dim);
    return;
  }
  out += format_text("%d: %s\n", n.kind, kind_names[n.kind]);
}

// The kind shown is always K_PARAM, and the suffix tells whether the parameter is passed ByRef or
// ByValue.
void print_param(Context& ctx, const Program& program, uint32_t param) {
  const bparam& p = program.params[param];
  ctx.diag += format_text("%d: bparam '%s' type=%s%s\n", K_PARAM, ctx.names.text(p.name), datatype_name(p.datatype),
                          p.by_ref ? " ByRef" : " ByValue");
}

void dump_node(Context& ctx, const Tree& tree, const Program& program, NodeRef root) {
  // Depth first, with a stack of its own: each node's line, then its
  // children's, one " | " deeper.
  struct Entry {
    NodeRef node;
    int depth;
  };
  // The root starts at ctx.dump_depth rather than 0, so a dump made inside another is indented to
  // match it.
  std::vector<Entry> todo{{root, ctx.dump_depth}};
  std::vector<Entry> children;
  while (!todo.empty()) {
    Entry e = todo.back();
    todo.pop_back();
    for (int i = 0; i < e.depth; i++) ctx.diag += " | ";
    print_node(ctx, tree, program, e.node);
    children.clear();
    for (NodeRef c = tree[e.node].first; c; c = tree[c].next) children.push_back({c, e.depth + 1});
    // Children go on the stack last to first, so the first is popped next: with children A, B and
    // C, A's line and then A's whole subtree come before B.
    todo.insert(todo.end(), children.rbegin(), children.rend());
  }
}

}  // namespace bas2c
