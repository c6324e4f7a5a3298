// Name resolution: binds every reference to its declaration the moment the
// reference is complete. Each name has one symbol slot per scope, set as
// declarations are attached, so a lookup is one read; the slot's record
// gives the datatype and dimensions.
#include <algorithm>

#include "front/front.h"

namespace bas2c {

Symbol& Front::symbol(uint32_t name) { return ctx.names.note<Symbol>(name); }

// Lookups

namespace {
Shape shape_of(const bdim& variable) { return {static_cast<uint8_t>(variable.datatype), variable.dim, false}; }
}  // namespace

uint32_t find_procedure(Front& f, uint32_t name) { return f.symbol(name).procedure; }

uint32_t find_local(Front& f, uint32_t name) { return f.procedure ? f.symbol(name).local : 0; }

uint32_t find_open_procedure(Front& f, uint32_t name) {
  // Procedures are never nested: at most one is open.
  return f.procedure && f.program.procedures[f.procedure].name == name ? f.procedure : 0;
}

uint32_t find_param(Front& f, uint32_t name) { return f.procedure ? f.symbol(name).param : 0; }

uint32_t find_global(Front& f, uint32_t name) { return f.symbol(name).global; }

uint32_t find_type(Front& f, uint32_t name) { return f.symbol(name).type; }

uint32_t find_member(Front& f, uint32_t type, uint32_t name) { return f.members.find(uint64_t(type) << 32 | name); }

void add_member(Front& f, uint32_t type, uint32_t name, uint32_t variable) {
  f.members.add(uint64_t(type) << 32 | name, variable);
}

void add_global(Front& f, uint32_t name, uint32_t variable) {
  Symbol& s = f.symbol(name);
  if (!s.global) {
    s.global = variable;
    s.global_shape = shape_of(f.program.variables[variable]);
  }
}

void add_local(Front& f, uint32_t name, uint32_t variable) {
  Symbol& s = f.symbol(name);
  if (!s.local) {
    s.local = variable;
    s.local_shape = shape_of(f.program.variables[variable]);
    f.touched.push_back(name);
  }
  f.locals.push_back(variable);
}

void note_global_use(Front& f, uint32_t name) {
  if (!f.procedure) return;
  Symbol& s = f.symbol(name);
  if (!s.used_as_global) {
    s.used_as_global = true;
    f.touched.push_back(name);
  }
}

void check_declared_name(Front& f, uint32_t name) {
  // Words that C reserves, and main, which the C file defines itself; their
  // ids are found once.
  if (f.reserved.empty()) {
    static const char* const reserved[] = {
        "auto", "break", "case", "const", "continue", "default", "do", "enum", "extern", "float",
        "register", "return", "short", "signed", "sizeof", "static", "struct", "switch", "typedef",
        "union", "unsigned", "void", "volatile", "inline", "restrict", "asm", "typeof", "main",
    };
    for (const char* word : reserved) f.reserved.push_back(f.ctx.names.intern(word));
    for (std::string_view used : names_of_the_c_text()) f.c_text_names.push_back(f.ctx.names.intern(used));
  }
  for (uint32_t id : f.reserved)
    if (id == name)
      fail(f, M_RESERVED_WORD, f.ctx.names.text(name));
  if (std::find(f.c_text_names.begin(), f.c_text_names.end(), name) != f.c_text_names.end())
    fail(f, M_NAME_OF_THE_C_TEXT, f.ctx.names.text(name));
}

uint32_t by_ref_param_named(Front& f, uint32_t name) {
  if (find_open_procedure(f, name) || find_local(f, name)) return 0;
  uint32_t p = find_param(f, name);
  return p && f.program.params[p].by_ref ? p : 0;
}

void check_target(Front& f, const char* statement, NodeRef target) {
  // A FUNCTION named outside its own body is a call: its value has no
  // address to read into.
  if (!target || f.tree[target].kind != K_FUNCCALL) return;
  const bfunction& callee = f.program.procedures[CallView(f.tree, target).procedure()];
  if (callee.datatype == DT_VOID) return;  // a SUB has no value: refused as void
  fail(f, M_FUNCTION_AS_TARGET, f.ctx.names.text(callee.name), statement);
}

NodeRef make_reference(Front& f, uint32_t name) {
  NodeRef t = f.tree.make(K_TERM);
  TermView(f.tree, t).set_text(kNameText | name);
  return t;
}

NodeRef make_subscripted_reference(Front& f, uint32_t name, NodeRef subscript) {
  NodeRef t = make_reference(f, name);
  subscript = finish_expression(f, subscript);
  check_subscripts(f, subscript, name);
  TermView(f.tree, t).set_subscripts(subscript);
  return t;
}

void check_subscripts(Front& f, NodeRef subscript, uint32_t name) {
  Place place("a subscript of %s", f.ctx.names.text(name));
  if (f.tree[subscript].kind != K_LIST) return need_number(f, subscript, place);
  for (NodeRef c = ListView(f.tree, subscript).items(); c; c = f.tree[c].next) need_number(f, c, place);
}

NodeRef add_member_reference(Front& f, NodeRef owner, NodeRef member) {
  TermView(f.tree, owner).add_member(member);
  return owner;
}

namespace {

// The member term of a reference, or 0.
NodeRef member_of(const Tree& tree, NodeRef t) { return TermView(tree, t).member(); }

// Subscripts written on a term, before its member.
int written_subscripts(const Tree& tree, NodeRef t) { return TermView(tree, t).subscript_count(); }

// The dimensions of a name left open by the subscripts written on it: at
// most as many subscripts as it has dimensions, and all of them before a
// member (a whole array has no members).
int open_dimensions(Front& f, NodeRef at, int dimensions, std::string_view name) {
  int open = dimensions - written_subscripts(f.tree, at);
  if (open < 0)
    fail(f, M_TOO_MANY_SUBSCRIPTS, std::string(name).c_str(), dimensions, dimensions == 1 ? "" : "s");
  if (open > 0 && member_of(f.tree, at))
    fail(f, M_MEMBER_OF_ARRAY, std::string(name).c_str());
  return open;
}

// a.b.c: each member is looked up in the TYPE of the one before it; the
// datatype and dimension count come from the last member.
void resolve_members(Front& f, NodeRef ref, const bdim& var) {
  Tree& tree = f.tree;
  int count = open_dimensions(f, ref, var.dim, f.name(var.name));
  uint32_t type = var.type;
  NodeRef member = member_of(tree, ref);
  const bdim* m = nullptr;
  NodeRef last = 0;
  while (member) {
    uint32_t name = TermView(tree, member).name();
    uint32_t found = type ? find_member(f, type, name) : 0;
    if (!found) fail(f, M_MEMBER_NOT_FOUND, f.ctx.names.text(name));
    m = &f.program.variables[found];
    if (member_of(tree, member)) open_dimensions(f, member, m->size_dims, f.name(name));
    last = member;
    type = m->type;
    member = member_of(tree, member);
  }
  tree[ref].datatype = m->datatype;
  if (m->size_dims)
    tree[ref].dim = static_cast<int8_t>(open_dimensions(f, last, m->size_dims, f.name(m->name)));
  else
    tree[ref].dim = static_cast<int8_t>(count + open_dimensions(f, last, 0, f.name(m->name)));
}

}  // namespace

NodeRef resolve_variable(Front& f, NodeRef ref, NodeRef subscript) {
  Tree& tree = f.tree;
  TermView term(tree, ref);
  uint32_t name = term.name();
  // A member written on a name that is not of a user TYPE.
  auto no_member = [&] {
    if (NodeRef m = member_of(tree, ref)) fail(f, M_MEMBER_NOT_FOUND, f.ctx.names.text(TermView(tree, m).name()));
  };
  // Inside a procedure its name is its result variable.
  if (uint32_t p = find_open_procedure(f, name)) {
    no_member();
    if (subscript)
      fail(f, M_TOO_MANY_SUBSCRIPTS, f.ctx.names.text(name), 0, "s");
    tree[ref].datatype = f.program.procedures[p].datatype;
    term.set_decl(D_PROCEDURE | p);
    tree[ref].flags |= F_RESULT;
    return ref;
  }
  const Symbol& s = f.symbol(name);
  DeclRef decl = 0;
  Shape shape{};
  if (f.procedure && s.local) {
    decl = D_VARIABLE | s.local;
    shape = s.local_shape;
  } else if (f.procedure && s.param) {
    decl = D_PARAM | s.param;
    shape = s.param_shape;
    if (shape.by_ref) tree[ref].flags |= F_BY_REF;
  } else if (s.global) {
    note_global_use(f, name);
    decl = D_VARIABLE | s.global;
    shape = s.global_shape;
  } else if (s.procedure) {
    no_member();
    // A procedure used as a value is a call without arguments.
    return make_call_of(f, s.procedure, 0);
  } else {
    fail_node(f, ref, M_UNDEFINED_VARIABLE, f.ctx.names.text(name),
                f.ctx.line);
  }
  int datatype = shape.datatype, dim = shape.dim;
  tree[ref].datatype = static_cast<uint8_t>(datatype);
  term.set_decl(decl);
  tree[ref].dim = static_cast<int8_t>(dim);
  if (subscript) {
    subscript = finish_expression(f, subscript);
    check_subscripts(f, subscript, name);
    term.set_subscripts(subscript);  // before any member chain already attached
  }
  if (datatype == DT_STRUCT && member_of(tree, ref)) {
    resolve_members(f, ref, f.program.variables[decl & ~kDeclKind]);
  } else {
    no_member();
    tree[ref].dim = static_cast<int8_t>(open_dimensions(f, ref, dim, f.name(name)));
  }
  return ref;
}

}  // namespace bas2c
