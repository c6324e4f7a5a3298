// The C text of declarations and procedures: variables and their
// allocation, TYPEs, procedure definitions and prototypes, calls, EXIT
// FUNCTION / EXIT SUB.
#include "gen/gen.h"

namespace bas2c {

namespace {

bool is_integral(int datatype) { return datatype == DT_CHAR || datatype == DT_INT || datatype == DT_LONG; }

std::string_view name_of(const Gen& g, uint32_t name) { return {g.ctx.names.text(name), g.ctx.names.size(name)}; }

// The C type of a variable: "int", or "struct pt" for a user TYPE.
std::string type_text(const Gen& g, const bdim& v) {
  std::string t = datatype_name(v.datatype);
  if (v.type) {
    t += ' ';
    t += name_of(g, g.program.types[v.type].name);
  }
  return t;
}

std::string signature(const Gen& g, const bparam& p) {
  std::string text = datatype_name(p.datatype);
  text += p.by_ref || p.dim != 0 ? " *" : " ";
  text += name_of(g, p.name);
  return text;
}

std::string signatures(const Gen& g, const bfunction& f) {
  std::string text;
  for (uint32_t i = f.first_param; i < f.first_param + f.param_count; i++) {
    if (!text.empty()) text += ", ";
    text += signature(g, g.program.params[i]);
  }
  return text;
}

}  // namespace

void plan_declaration(Gen& g, uint32_t variable, Plan& p) {
  const bdim& v = g.program.variables[variable];
  p.text(datatype_name(v.datatype));
  p.text(" ");
  if (v.type) {
    p.text(name_of(g, g.program.types[v.type].name));
    p.text(" ");
  }
  std::string_view name = name_of(g, v.name);
  if (!v.size) {
    p.text(" ");
    p.text(name);
    p.text(";\n");
  } else if (v.size_dims == 2) {
    p.text(name);
    ListView sizes(g.tree, v.size);
    p.text("[");
    p.node(sizes.items());
    p.text("][");
    p.node(sizes.last());
    p.text("];\n");
  } else if (!is_dynamic_array(v)) {
    p.text(name);
    p.text("[");
    p.node(v.size);
    p.text("];\n");
  } else {
    p.text(" *");
    p.text(name);
    p.text("=0;\nshort __");
    p.text(name);
    p.text(";\n");
  }
}

void plan_allocation(Gen& g, uint32_t variable, Plan& p) {
  const bdim& v = g.program.variables[variable];
  if (!is_dynamic_array(v)) return;
  std::string t = type_text(g, v);
  std::string_view name = name_of(g, v.name);
  // The size is computed once and kept: statements that read or write
  // the whole array later use the size it was given.
  p.text(" if (");
  p.text(name);
  p.text("==0) {__");
  p.text(name);
  p.text("=");
  p.converted(v.size, DT_INT);
  p.text("; ");
  p.text(name);
  p.text("=(");
  p.copy(t);
  p.text(" *)calloc(__");
  p.text(name);
  p.text(", sizeof(");
  p.copy(t);
  p.text("));}\n");
}

void plan_kept_size(Gen& g, const bdim& v, Plan& p) {
  p.text("__");
  p.text(name_of(g, v.name));
}

// A DIM node among statements: the allocation of a variable of its
// procedure or of the program, or the declaration of one declared in a
// TYPE or a block.
void write_dim(Gen& g, NodeRef r, Plan& p) {
  DimView n(g.tree, r);
  if (n.allocates())
    plan_allocation(g, n.variable(), p);
  else
    plan_declaration(g, n.variable(), p);
}

void write_type(Gen& g, NodeRef r, Plan& p) {
  TypeView n(g.tree, r);
  p.text("struct ");
  p.text(name_of(g, g.program.types[n.type()].name));
  p.text(" {\n");
  p.each(g.tree, n.members());
  p.text("};\n");
}

std::string prototype(const Gen& g, uint32_t procedure) {
  const bfunction& f = g.program.procedures[procedure];
  std::string params = f.state == bfunction::kPlaceholder ? "void" : signatures(g, f);
  std::string text = "extern ";
  text += datatype_name(f.datatype);
  text += ' ';
  text += name_of(g, f.name);
  text += '(';
  text += params;
  text += ");\n";
  return text;
}

void write_procedure(Gen& g, NodeRef r, Plan& p) {
  ProcedureView n(g.tree, r);
  const bfunction& f = g.program.procedures[n.procedure()];
  std::string_view name = name_of(g, f.name);
  // A procedure without a body is found when the text reaches it: the C
  // text before it stays, as for a procedure called and never defined.
  if (!f.has_body) {
    p.fail(g.ctx, M_NO_BODY, std::string(name).c_str());
    return;
  }
  // With line directives, the C lines of the head stand at the line of
  // the SUB or FUNCTION, those of the end at its END line, so that a
  // debugger stops at no other line in them.
  const std::string head = line_directive(g.ctx, g.tree.position(r));
  const char* t = datatype_name(f.datatype);
  p.text(t);
  p.text(" ");
  p.text(name);
  p.text("(");
  p.copy(signatures(g, f));
  p.text(")\n");
  p.copy(head);
  p.text("{\n");
  if (f.datatype != DT_VOID) {
    p.copy(head);
    p.text(t);
    p.text(" _");
    p.text(name);
    p.text("=0;\n");
  }
  // The locals are declared first, wherever their DIM stood; each is
  // allocated at its place among the statements.
  for (uint32_t i = f.first_local; i < f.first_local + f.local_count; i++)
    plan_declaration(g, g.program.locals[i], p);
  p.each(g.tree, n.body());
  const std::string end = line_directive(g.ctx, f.end);
  p.copy(end);
  if (f.datatype == DT_VOID) {
    p.text("return;\n");
  } else {
    p.text("return _");
    p.text(name);
    p.text(";\n");
  }
  p.copy(end);
  p.text("}\n");
}

void write_funccall(Gen& g, NodeRef r, Plan& p) {
  CallView n(g.tree, r);
  const bfunction& callee = g.program.procedures[n.procedure()];
  std::string_view name = name_of(g, callee.name);
  // The parameter at each position, or none past the last.
  auto param_at = [&](uint32_t index) -> const bparam* {
    return index < callee.param_count ? &g.program.params[callee.first_param + index] : nullptr;
  };
  // The arguments were checked against the parameters when the call and
  // the definition had both been read.
  p.text(name);
  p.text("(");
  uint32_t index = 0;
  for (NodeRef arg = n.arguments(); arg; arg = g.tree[arg].next, index++) {
    if (arg != n.arguments()) p.text(",");
    const bparam* param = param_at(index);
    if (param && param->dim == 0 && param->by_ref) {
      p.text("&");
      p.node(arg);
    } else if (param && param->dim == 0) {
      // A value parameter converts its argument as an assignment would.
      int own = g.tree[arg].datatype;
      bool convert = (param->datatype == DT_FIXED && is_integral(own)) || (is_integral(param->datatype) && own == DT_FIXED);
      p.converted(arg, convert ? param->datatype : kAsTheyAre);
    } else {
      p.node(arg);
    }
  }
  p.text(")");
}

// EXIT FOR and EXIT WHILE, and EXIT FUNCTION / EXIT SUB.
void write_exit(Gen& g, NodeRef r, Plan& p) {
  ExitView n(g.tree, r);
  if (!n.leaves_procedure()) {
    p.text("break;\n");
    return;
  }
  const bfunction& f = g.program.procedures[n.procedure()];
  if (f.datatype == DT_VOID) {
    p.text("return;\n");
  } else {
    p.text("return _");
    p.text(name_of(g, f.name));
    p.text(";\n");
  }
}

}  // namespace bas2c
