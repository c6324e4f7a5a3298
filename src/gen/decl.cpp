// Declarations and procedures: DIM, TYPE, FUNCTION and SUB with their
// parameters, calls, and EXIT FUNCTION / EXIT SUB.
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

namespace {

// The C type of a declaration: "int", or "struct pt" for a user TYPE.
std::string type_text(int datatype, const btype* type) {
  std::string t = datatype_name(datatype);
  if (type) {
    t += ' ';
    t += type->name;
  }
  return t;
}

bool is_dynamic(const bnode* subscript) {
  if (!subscript || subscript->kind == K_LIST) return false;
  const bexpr* e = const_cast<bnode*>(subscript)->as_expr();
  return !e || e->constant == 0;
}

// The parameters of a defined procedure, in order.
template <class F>
void for_each_param(bfunction* f, F fn) {
  if (!f->first_child) return;
  for_each_item(f->first_child, [&](bnode* p) {
    if (p->kind == K_PARAM) fn(static_cast<bparam*>(p));
  });
}

// Walks a defined procedure's parameters alongside a call's arguments.
class ParamCursor {
 public:
  explicit ParamCursor(bfunction* f) {
    bnode* list = f->first_child;
    if (list && list->kind == K_LIST)
      node_ = list->first_child;
    else if (list && list->kind == K_PARAM)
      node_ = list;
  }
  // The parameter for the next argument, or null past the last one.
  bparam* next() {
    while (node_ && node_->kind != K_PARAM) node_ = node_->next;
    bnode* p = node_;
    if (node_) node_ = node_->parent && node_->parent->kind == K_LIST ? node_->next : nullptr;
    return static_cast<bparam*>(p);
  }

 private:
  bnode* node_ = nullptr;
};

// An argument that has an address: a variable, an element, a member or a
// result variable.
bool is_addressable(bnode* arg) {
  if (!arg || arg->kind != K_EXPR || !arg->first_child || arg->first_child->kind != K_TERM) return false;
  return static_cast<bterm*>(arg->first_child)->decl != nullptr;
}

// The completed TYPE of that name; a declaration may name no other.
btype* known_type(Context& ctx, const char* type_name) {
  btype* t = find_type(ctx, type_name);
  if (!t)
    fatal_error(ctx, "%s(%d) ERROR - user defined type '%s' is unknown", ctx.file_name.c_str(), ctx.line,
                type_name);
  return t;
}

// C declares a procedure's locals at the top of its body, so a local
// declared after the body used a global of that name would take over those
// earlier uses.
void check_local_after_global_use(Context& ctx, const char* name) {
  if (used_as_global(ctx, name))
    fatal_error(ctx, "%s(%d) ERROR - local %s is declared after this procedure used the global %s",
                ctx.file_name.c_str(), ctx.line, name, name);
}

bool is_integral(int datatype) { return datatype == DT_CHAR || datatype == DT_INT || datatype == DT_LONG; }

void write_signatures(Context& ctx, bnode* params) {
  bool first = true;
  for_each_item(params, [&](bnode* p) {
    if (p->kind != K_PARAM) return;
    if (!first) ctx.out->put(", ");
    first = false;
    static_cast<bparam*>(p)->signature(ctx);
  });
}

}  // namespace

// DIM

void bdim::print(Context& ctx) {
  ctx.diag += format_text("%d: bdim '%s' type=%s, dim=%d\n", kind, name, datatype_name(datatype), dim);
}

void bdim::generate(Context& ctx) {
  Writer& w = *ctx.out;
  w.put(datatype_name(datatype));
  w.put(' ');
  if (type) {
    w.put(type->name);
    w.put(' ');
  }
  bnode* s = first_child;
  if (!s) {
    w.put(' ');
    w.put(name);
    w.put(";\n");
  } else if (s->kind == K_LIST) {
    w.put(name);
    w.put('[');
    if (s->first_child) s->first_child->generate(ctx);
    w.put("][");
    if (s->last_child) s->last_child->generate(ctx);
    w.put("];\n");
  } else if (!is_dynamic(s)) {
    w.put(name);
    w.put('[');
    s->generate(ctx);
    w.put("];\n");
  } else {
    w.put(" *");
    w.put(name);
    w.put("=0;\n");
    w.put("short __");
    w.put(name);
    w.put(";\n");
  }
}

void bdim::allocate(Context& ctx) {
  if (!is_dynamic(first_child)) return;
  Writer& w = *ctx.out;
  std::string t = type_text(datatype, type);
  w.putf(" if (%s==0) {%s=(%s *)calloc(", name, name, t.c_str());
  first_child->generate(ctx);
  w.putf(", sizeof(%s))", t.c_str());
  w.put(";}\n");
}

void declare_variable(Context& ctx, const char* name, int datatype, bnode* subscript, const char* type_name) {
  check_declared_name(ctx, name);
  check_local_after_global_use(ctx, name);
  bdim* d = ctx.make<bdim>();
  d->name = name;
  d->datatype = datatype;
  if (subscript) {
    d->add_child(subscript);
    d->dim = subscript->kind == K_LIST ? 2 : 1;
  }
  declaration_scope(ctx)->add_child(d);
  if (type_name) {
    d->type = known_type(ctx, type_name);
  }
}

// TYPE

void btype::add_child(bnode* child) {
  bnode::add_child(child);
  if (child->kind == K_DIM && members) members->add(static_cast<bdim*>(child)->name, child);
}

void btype::print(Context& ctx) {
  ctx.diag += format_text("%d: btype '%s' type=%s\n", kind, name, datatype_name(datatype));
}

void btype::generate(Context& ctx) {
  ctx.out->putf("struct %s {\n", name);
  for (bnode* c = first_child; c; c = c->next) c->generate(ctx);
  ctx.out->put("};\n");
}

bnode* make_type(Context& ctx, const char* name) {
  check_declared_name(ctx, name);
  btype* t = ctx.make<btype>();
  t->name = name;
  t->members = ctx.new_index();
  return t;
}

void declare_member(Context& ctx, const char* name, bnode* subscript, int datatype, const char* type_name) {
  check_declared_name(ctx, name);
  bnode* top = ctx.blocks.back();
  bool member = top->kind == K_TYPE;
  if (member && is_dynamic(subscript))
    fatal_error(ctx, "%s(%d) ERROR - member %s of a TYPE needs a constant size", ctx.file_name.c_str(),
                ctx.line, name);
  if (top->kind == K_FUNCTION) check_local_after_global_use(ctx, name);
  bdim* d = ctx.make<bdim>();
  d->name = name;
  d->datatype = datatype;
  if (subscript) {
    d->add_child(subscript);
    // Outside a TYPE the line declares a variable, with the dimensions a
    // DIM would give it; a member keeps 0, its subscript is read instead.
    if (!member) d->dim = subscript->kind == K_LIST ? 2 : 1;
  }
  if (type_name) {
    d->type = known_type(ctx, type_name);
  }
  top->add_child(d);
}

// Procedures

void bparam::print(Context& ctx) {
  ctx.diag += format_text("%d: bparam '%s' type=%s", kind, name, datatype_name(datatype));
  ctx.diag += by_ref == 1 ? " ByRef\n" : " ByValue\n";
}

void bparam::signature(Context& ctx) {
  ctx.out->putf(by_ref == 1 || dim != 0 ? "%s *%s" : "%s %s", datatype_name(datatype), name);
}

bnode* make_param(Context& ctx, const char* name, int datatype, int dim, int by_ref) {
  check_declared_name(ctx, name);
  bparam* p = ctx.make<bparam>();
  p->name = name;
  p->datatype = datatype;
  p->dim = dim;
  p->by_ref = by_ref;
  return p;
}

void bfunction::add_child(bnode* child) {
  bnode::add_child(child);
  if (child->kind == K_DIM && locals) locals->add(static_cast<bdim*>(child)->name, child);
}

void bfunction::print(Context& ctx) {
  ctx.diag += format_text("%d: bfunction %s as %s\n", kind, name, datatype_name(datatype));
}

void bfunction::prototype(Context& ctx) {
  Writer& w = *ctx.out;
  w.putf("extern %s %s(", datatype_name(datatype), name);
  if (!first_child)
    w.put("void");
  else
    write_signatures(ctx, first_child);
  w.put(");\n");
}

void bfunction::generate(Context& ctx) {
  Writer& w = *ctx.out;
  if (!first_child) fatal_error(ctx, "ERROR - function %s was called but never defined\n", name);
  if (!first_child->next) fatal_error(ctx, "ERROR - function %s has no body\n", name);
  const char* t = datatype_name(datatype);
  w.putf("%s %s(", t, name);
  write_signatures(ctx, first_child);
  w.put(")\n{\n");
  if (datatype != DT_VOID) w.putf("%s _%s=0;\n", t, name);
  for (bnode* c = first_child->next; c; c = c->next)
    if (c->kind == K_DIM) c->generate(ctx);
  for (bnode* c = first_child->next; c; c = c->next) {
    if (c->kind == K_DIM)
      static_cast<bdim*>(c)->allocate(ctx);
    else
      c->generate(ctx);
  }
  if (datatype == DT_VOID)
    w.put("return;\n");
  else
    w.putf("return _%s;\n", name);
  w.put("}\n");
}

bnode* define_procedure(Context& ctx, const char* name, bnode* params, int datatype) {
  // Its definition would land inside the text of the enclosing block.
  if (ctx.level() != 0)
    fatal_error(ctx, "%s(%d) ERROR - FUNCTION or SUB %s cannot be defined inside another block",
                ctx.file_name.c_str(), ctx.line, name);
  check_declared_name(ctx, name);
  bfunction* p = find_procedure(ctx, name);
  if (p && p->first_child)
    fatal_error(ctx, "%s(%d) ERROR - Function %s previously defined.\n", ctx.file_name.c_str(), ctx.line,
                name);
  if (p)
    p->unlink();  // the placeholder made by an earlier call
  else
    p = ctx.make<bfunction>();
  p->name = name;
  if (std::string_view(name) == "onmessage") ctx.onmessage = 1;
  p->datatype = datatype;
  p->locals = ctx.new_index();
  p->params = ctx.new_index();
  p->globals_used = ctx.new_index();
  if (!params) params = ctx.make<blist>();
  p->add_child(params);
  for_each_param(p, [&](bparam* param) { p->params->add(param->name, param); });
  return p;
}

// Calls

void bfunccall::print(Context& ctx) {
  ctx.diag += format_text("%d: bfunccall datatype=%s\n", kind, datatype_name(callee ? callee->datatype : 0));
}

void bfunccall::generate(Context& ctx) {
  Writer& w = *ctx.out;
  // A BYREF parameter is a pointer: its argument must have an address.
  // Checked first, so that a failing call leaves nothing of itself behind.
  ParamCursor check(callee);
  int index = 0;
  for_each_item(first_child, [&](bnode* arg) {
    bparam* p = check.next();
    index++;
    if (p && p->dim == 0 && p->by_ref == 1 && !is_addressable(arg))
      fatal_error(ctx,
                  "%s(%d) ERROR - argument %d of %s is passed BYREF and must be a variable, an array "
                  "element or a member",
                  ctx.file_name.c_str(), 0, index, callee->name);
  });
  w.put(callee->name);
  w.put('(');
  ParamCursor cursor(callee);
  bool first = true;
  for_each_item(first_child, [&](bnode* arg) {
    if (!first) w.put(',');
    first = false;
    bparam* p = cursor.next();
    if (p && p->dim == 0 && p->by_ref == 1) {
      w.put('&');
      arg->generate(ctx);
    } else if (p && p->dim == 0) {
      // A value parameter converts its argument as an assignment would.
      int own = arg->as_expr() ? arg->as_expr()->datatype : DT_VOID;
      const char* conversion = nullptr;
      if (p->datatype == DT_FIXED && is_integral(own)) conversion = "fixed_from_int(";
      if (is_integral(p->datatype) && own == DT_FIXED) conversion = "fixed_to_int(";
      if (conversion) w.put(conversion);
      arg->generate(ctx);
      if (conversion) w.put(')');
    } else {
      arg->generate(ctx);
    }
  });
  w.put(')');
}

bnode* make_call(Context& ctx, const char* name, bnode* args) {
  bfunction* p = find_procedure(ctx, name);
  if (!p) {
    p = ctx.make<bfunction>();
    p->name = name;
    p->datatype = DT_INT;
    ctx.program->add_child(p);
  }
  return wrap_expression(ctx, make_call_of(ctx, p, args));
}

bfunccall* make_call_of(Context& ctx, bfunction* callee, bnode* args) {
  bfunccall* call = ctx.make<bfunccall>();
  call->callee = callee;
  call->datatype = static_cast<int16_t>(callee->datatype);
  if (args) call->add_child(args);
  if (callee->is_placeholder()) ctx.early_calls.push_back(call);
  return call;
}

// EXIT FUNCTION / EXIT SUB

void bexitfunction::generate(Context& ctx) {
  bnode* n = parent;
  while (n && n->kind != K_FUNCTION) n = n->parent;
  if (!n) fatal_error(ctx, "%s(%d) ERROR - Exit Function outside a function", ctx.file_name.c_str(), 0);
  auto* f = static_cast<bfunction*>(n);
  if (f->datatype == DT_VOID)
    ctx.out->put("return;\n");
  else
    ctx.out->putf("return _%s;\n", f->name);
}

bnode* make_exit_function(Context& ctx) { return ctx.make<bexitfunction>(); }

}  // namespace bas2c
