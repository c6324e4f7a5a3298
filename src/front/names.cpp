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
      fatal_error("%s(%d) ERROR - %s is a reserved word of C and cannot be declared", f.file(), f.ctx.line,
                  f.ctx.names.text(name));
  if (std::find(f.c_text_names.begin(), f.c_text_names.end(), name) != f.c_text_names.end())
    fatal_error("%s(%d) ERROR - %s is a name of the C runtime and cannot be declared", f.file(), f.ctx.line,
                f.ctx.names.text(name));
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
  const bfunction& callee = f.program.procedures[f.tree[target].a];
  if (callee.datatype == DT_VOID) return;  // a SUB has no value: refused as void
  fatal_error("%s(%d) ERROR - Cannot use function %s as the target of %s", f.file(), f.ctx.line,
              f.ctx.names.text(callee.name), statement);
}

NodeRef make_reference(Front& f, uint32_t name) {
  NodeRef t = f.tree.make(K_TERM);
  f.tree[t].a = kNameText | name;
  return t;
}

NodeRef make_subscripted_reference(Front& f, uint32_t name, NodeRef subscript) {
  NodeRef t = make_reference(f, name);
  f.tree[t].first = finish_expression(f, subscript);
  check_subscripts(f, f.tree[t].first, name);
  return t;
}

void check_subscripts(Front& f, NodeRef subscript, uint32_t name) {
  std::string place = format_text("a subscript of %s", f.ctx.names.text(name));
  if (f.tree[subscript].kind != K_LIST) return need_number(f, subscript, place);
  for (NodeRef c = f.tree[subscript].first; c; c = f.tree[c].next) need_number(f, c, place);
}

NodeRef add_member_reference(Front& f, NodeRef owner, NodeRef member) {
  f.tree[member].flags |= F_MEMBER;
  f.tree.append(owner, member);
  return owner;
}

namespace {

int subscript_count(const Tree& tree, NodeRef subscript) { return tree[subscript].kind == K_LIST ? 2 : 1; }

// The member term of a reference: its last child, when that is a member.
NodeRef member_of(const Tree& tree, NodeRef t) {
  NodeRef last = 0;
  for (NodeRef c = tree[t].first; c; c = tree[c].next) last = c;
  return last && tree[last].kind == K_TERM && (tree[last].flags & F_MEMBER) ? last : 0;
}

// Subscripts written on a term: its children other than a member term.
int written_subscripts(const Tree& tree, NodeRef t) {
  int n = 0;
  for (NodeRef c = tree[t].first; c; c = tree[c].next)
    if (!(tree[c].kind == K_TERM && (tree[c].flags & F_MEMBER))) n += subscript_count(tree, c);
  return n;
}

// The dimensions of a name left open by the subscripts written on it: at
// most as many subscripts as it has dimensions, and all of them before a
// member (a whole array has no members).
int open_dimensions(Front& f, NodeRef at, int dimensions, std::string_view name) {
  int open = dimensions - written_subscripts(f.tree, at);
  if (open < 0)
    fatal_error("%s(%d) ERROR - %.*s has %d dimension%s and takes no more subscripts", f.file(), f.ctx.line,
                static_cast<int>(name.size()), name.data(), dimensions, dimensions == 1 ? "" : "s");
  if (open > 0 && member_of(f.tree, at))
    fatal_error("%s(%d) ERROR - %.*s is an array: a member needs an element of it", f.file(), f.ctx.line,
                static_cast<int>(name.size()), name.data());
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
    uint32_t name = tree[member].a & ~kNameText;
    uint32_t found = type ? find_member(f, type, name) : 0;
    if (!found) fatal_error("could not find member %s", f.ctx.names.text(name));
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
  uint32_t name = tree[ref].a & ~kNameText;
  // A member written on a name that is not of a user TYPE.
  auto no_member = [&] {
    if (NodeRef m = member_of(tree, ref)) fatal_error("could not find member %s", f.ctx.names.text(tree[m].a & ~kNameText));
  };
  // Inside a procedure its name is its result variable.
  if (uint32_t p = find_open_procedure(f, name)) {
    no_member();
    if (subscript)
      fatal_error("%s(%d) ERROR - %s has 0 dimensions and takes no more subscripts", f.file(), f.ctx.line,
                  f.ctx.names.text(name));
    tree[ref].datatype = f.program.procedures[p].datatype;
    tree[ref].b = D_PROCEDURE | p;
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
    fatal_error("%s(%d) ERROR - Variable %s undefined in line %d", f.file(), f.ctx.line, f.ctx.names.text(name),
                f.ctx.line);
  }
  int datatype = shape.datatype, dim = shape.dim;
  tree[ref].datatype = static_cast<uint8_t>(datatype);
  tree[ref].b = decl;
  tree[ref].dim = static_cast<int8_t>(dim);
  if (subscript) {
    subscript = finish_expression(f, subscript);
    check_subscripts(f, subscript, name);
    // The subscript goes before any member chain already attached.
    tree[subscript].next = tree[ref].first;
    tree[ref].first = subscript;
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
