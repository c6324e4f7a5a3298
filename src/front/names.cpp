// Name resolution: binds every reference to its declaration the moment the
// reference is complete. Lookups answer from indexes kept as declarations
// are attached, with the same result as a walk in child order.
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

namespace {

// The fields that bdim and bparam share.
struct DeclFields {
  int datatype;
  int dim;
  btype* type;
};

bool decl_fields(bnode* d, DeclFields& f) {
  if (d->kind == K_DIM) {
    auto* v = static_cast<bdim*>(d);
    f = {v->datatype, v->dim, v->type};
    return true;
  }
  if (d->kind == K_PARAM) {
    auto* p = static_cast<bparam*>(d);
    f = {p->datatype, p->dim, p->type};
    return true;
  }
  return false;
}

int subscript_count(const bnode* subscript) { return subscript->kind == K_LIST ? 2 : 1; }

// Subscripts written on a term: its children other than a member term.
int written_subscripts(const bterm* t) {
  int n = 0;
  for (bnode* c = t->first_child; c; c = c->next)
    if (c->kind != K_TERM) n += subscript_count(c);
  return n;
}

bterm* member_of(bterm* t) {
  bnode* last = t->last_child;
  return last && last->kind == K_TERM ? static_cast<bterm*>(last) : nullptr;
}

// a.b.c: each member is looked up in the TYPE of the one before it; the
// datatype and dimension count come from the last member.
void resolve_members(Context& ctx, bterm* ref, const DeclFields& var) {
  int count = var.dim - written_subscripts(ref);
  btype* type = var.type;
  bterm* member = member_of(ref);
  bdim* m = nullptr;
  bterm* last = nullptr;
  while (member) {
    m = type ? find_member(type, member->text) : nullptr;
    if (!m) fatal_error(ctx, "could not find member %s", member->text);
    last = member;
    type = m->type;
    member = member_of(member);
  }
  ref->datatype = static_cast<int16_t>(m->datatype);
  if (m->first_child)
    ref->dim = subscript_count(m->first_child) - written_subscripts(last);
  else
    ref->dim = count;
}

}  // namespace

bterm* make_reference(Context& ctx, const char* name) {
  bterm* t = ctx.make<bterm>();
  t->text = name;
  return t;
}

bfunction* innermost_procedure(Context& ctx) {
  return ctx.open_procedures.empty() ? nullptr : ctx.open_procedures.back();
}

bfunction* find_procedure(Context& ctx, std::string_view name) {
  if (bnode* f = ctx.procedures.find(name)) return static_cast<bfunction*>(f);
  for (bfunction* f : ctx.open_procedures)
    if (name == f->name) return f;
  return nullptr;
}

bdim* find_local(Context& ctx, std::string_view name) {
  bfunction* f = innermost_procedure(ctx);
  if (!f || !f->locals) return nullptr;
  return static_cast<bdim*>(f->locals->find(name));
}

bfunction* find_open_procedure(Context& ctx, std::string_view name) {
  for (auto it = ctx.open_procedures.rbegin(); it != ctx.open_procedures.rend(); ++it)
    if (name == (*it)->name) return *it;
  return nullptr;
}

bparam* find_param(Context& ctx, std::string_view name) {
  bfunction* f = innermost_procedure(ctx);
  if (!f || !f->params) return nullptr;
  return static_cast<bparam*>(f->params->find(name));
}

bdim* find_global(Context& ctx, std::string_view name) {
  return static_cast<bdim*>(ctx.globals.find(name));
}

btype* find_type(Context& ctx, std::string_view name) {
  return static_cast<btype*>(ctx.types.find(name));
}

bdim* find_member(btype* type, std::string_view name) {
  return type->members ? static_cast<bdim*>(type->members->find(name)) : nullptr;
}

void note_global_use(Context& ctx, const char* name, bdim* global) {
  if (bfunction* f = innermost_procedure(ctx)) f->globals_used->add(name, global);
}

bool used_as_global(Context& ctx, std::string_view name) {
  bfunction* f = innermost_procedure(ctx);
  return f && f->globals_used->find(name);
}

void check_declared_name(Context& ctx, const char* name) {
  // Words that C reserves, and main, which the C file defines itself.
  static const char* const reserved[] = {
      "auto", "break", "case", "const", "continue", "default", "do", "enum", "extern", "float",
      "register", "return", "short", "signed", "sizeof", "static", "struct", "switch", "typedef",
      "union", "unsigned", "void", "volatile", "inline", "restrict", "main",
  };
  for (const char* word : reserved)
    if (std::string_view(name) == word)
      fatal_error(ctx, "%s(%d) ERROR - %s is a reserved word of C and cannot be declared", ctx.file_name.c_str(),
                  ctx.line, name);
}

bparam* by_ref_param_named(Context& ctx, std::string_view name) {
  if (find_open_procedure(ctx, name) || find_local(ctx, name)) return nullptr;
  bparam* p = find_param(ctx, name);
  return p && p->by_ref == 1 ? p : nullptr;
}

void check_target(Context& ctx, const char* statement, bnode* target) {
  // A FUNCTION named outside its own body is a call: its value has no
  // address to read into.
  if (!target || target->kind == K_TERM) return;
  bfunction* callee = nullptr;
  for (bnode* n = target; n; n = n->first_child)
    if (n->kind == K_FUNCCALL) callee = static_cast<bfunccall*>(n)->callee;
  if (!callee || callee->datatype == DT_VOID) return;  // a SUB has no value: refused as void
  const char* name = callee->name;
  fatal_error(ctx, "%s(%d) ERROR - Cannot use function %s as the target of %s", ctx.file_name.c_str(), ctx.line,
              name, statement);
}

bnode* resolve_variable(Context& ctx, bterm* ref, bnode* subscript) {
  // A member written on a name that is not of a user TYPE.
  auto no_member = [&] {
    if (bterm* m = member_of(ref)) fatal_error(ctx, "could not find member %s", m->text);
  };
  // Inside a procedure its name is its result variable.
  std::string_view name(ref->text);
  if (bfunction* p = find_open_procedure(ctx, name)) {
    no_member();
    ref->datatype = static_cast<int16_t>(p->datatype);
    ref->decl = p;
    ref->text = ctx.copy(std::string("_") + p->name);
    return ref;
  }
  bnode* d = find_local(ctx, name);
  if (!d) d = find_param(ctx, name);
  if (!d) {
    if (bdim* global = find_global(ctx, name)) {
      note_global_use(ctx, ref->text, global);
      d = global;
    }
  }
  if (!d) {
    bfunction* p = find_procedure(ctx, name);
    if (!p)
      fatal_error(ctx, "%s(%d) ERROR - Variable %s undefined in line %d", ctx.file_name.c_str(), ctx.line,
                  ref->text, ctx.line);
    no_member();
    // A procedure used as a value is a call without arguments.
    return wrap_expression(ctx, make_call_of(ctx, p, nullptr));
  }
  DeclFields f{};
  decl_fields(d, f);
  ref->datatype = static_cast<int16_t>(f.datatype);
  ref->decl = d;
  ref->dim = f.dim;
  if (subscript) {
    ref->add_child(subscript);
    ref->dim -= subscript_count(subscript);
  }
  if (f.datatype == DT_STRUCT && member_of(ref))
    resolve_members(ctx, ref, f);
  else
    no_member();
  return ref;
}

}  // namespace bas2c
