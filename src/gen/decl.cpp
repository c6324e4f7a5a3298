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

std::string signatures(bnode* params) {
  std::string text;
  for_each_item(params, [&](bnode* p) {
    if (p->kind != K_PARAM) return;
    if (!text.empty()) text += ", ";
    text += static_cast<bparam*>(p)->signature();
  });
  return text;
}

}  // namespace

// DIM

void bdim::print(Context& ctx) {
  ctx.diag += format_text("%d: bdim '%s' type=%s, dim=%d\n", kind, name, datatype_name(datatype), dim);
}

void bdim::plan(Context&, Plan& p) {
  p.text(datatype_name(datatype));
  p.text(" ");
  if (type) {
    p.text(type->name);
    p.text(" ");
  }
  bnode* s = first_child;
  if (!s) {
    p.textf(" %s;\n", name);
  } else if (s->kind == K_LIST) {
    p.textf("%s[", name);
    if (s->first_child) p.node(s->first_child);
    p.text("][");
    if (s->last_child) p.node(s->last_child);
    p.text("];\n");
  } else if (!is_dynamic(s)) {
    p.textf("%s[", name);
    p.node(s);
    p.text("];\n");
  } else {
    p.textf(" *%s=0;\nshort __%s;\n", name, name);
  }
}

void bdim::allocate(Context&, Plan& p) {
  if (!is_dynamic(first_child)) return;
  std::string t = type_text(datatype, type);
  p.textf(" if (%s==0) {%s=(%s *)calloc(", name, name, t.c_str());
  p.node(first_child);
  p.textf(", sizeof(%s));}\n", t.c_str());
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

void btype::plan(Context&, Plan& p) {
  p.textf("struct %s {\n", name);
  p.each(first_child);
  p.text("};\n");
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
  bnode* top = ctx.blocks.top();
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

std::string bparam::signature() const {
  return format_text(by_ref == 1 || dim != 0 ? "%s *%s" : "%s %s", datatype_name(datatype), name);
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

std::string bfunction::prototype() const {
  std::string params = first_child ? signatures(first_child) : "void";
  return format_text("extern %s %s(%s);\n", datatype_name(datatype), name, params.c_str());
}

void bfunction::plan(Context& ctx, Plan& p) {
  if (!first_child) fatal_error(ctx, "ERROR - function %s was called but never defined\n", name);
  if (!first_child->next) fatal_error(ctx, "ERROR - function %s has no body\n", name);
  const char* t = datatype_name(datatype);
  p.textf("%s %s(%s)\n{\n", t, name, signatures(first_child).c_str());
  if (datatype != DT_VOID) p.textf("%s _%s=0;\n", t, name);
  for (bnode* c = first_child->next; c; c = c->next)
    if (c->kind == K_DIM) p.node(c);
  for (bnode* c = first_child->next; c; c = c->next) {
    if (c->kind == K_DIM)
      static_cast<bdim*>(c)->allocate(ctx, p);
    else
      p.node(c);
  }
  if (datatype == DT_VOID)
    p.text("return;\n");
  else
    p.textf("return _%s;\n", name);
  p.text("}\n");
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

void bfunccall::plan(Context& ctx, Plan& p) {
  // A BYREF parameter is a pointer: its argument must have an address.
  // Checked first, so that a failing call leaves nothing of itself behind.
  ParamCursor check(callee);
  int index = 0;
  for_each_item(first_child, [&](bnode* arg) {
    bparam* param = check.next();
    index++;
    if (param && param->dim == 0 && param->by_ref == 1 && !is_addressable(arg))
      fatal_error(ctx,
                  "%s(%d) ERROR - argument %d of %s is passed BYREF and must be a variable, an array "
                  "element or a member",
                  ctx.file_name.c_str(), 0, index, callee->name);
  });
  p.textf("%s(", callee->name);
  ParamCursor cursor(callee);
  bool first = true;
  for_each_item(first_child, [&](bnode* arg) {
    if (!first) p.text(",");
    first = false;
    bparam* param = cursor.next();
    if (param && param->dim == 0 && param->by_ref == 1) {
      p.text("&");
      p.node(arg);
    } else if (param && param->dim == 0 && (param->datatype == DT_FIXED || is_integral(param->datatype))) {
      // A value parameter converts its argument as an assignment would.
      int own = arg->as_expr() ? arg->as_expr()->datatype : DT_VOID;
      bool convert = (param->datatype == DT_FIXED && is_integral(own)) || (is_integral(param->datatype) && own == DT_FIXED);
      p.converted(arg, convert ? param->datatype : kAsTheyAre);
    } else {
      p.node(arg);
    }
  });
  p.text(")");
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

void bexitfunction::plan(Context& ctx, Plan& p) {
  bfunction* f = procedure;
  if (!f) fatal_error(ctx, "%s(%d) ERROR - Exit Function outside a function", ctx.file_name.c_str(), 0);
  if (f->datatype == DT_VOID)
    p.text("return;\n");
  else
    p.textf("return _%s;\n", f->name);
}

// Procedures are never nested, so the procedure open when the statement is
// read is the one it will stand in.
bnode* make_exit_function(Context& ctx) {
  bexitfunction* e = ctx.make<bexitfunction>();
  e->procedure = innermost_procedure(ctx);
  return e;
}

}  // namespace bas2c
