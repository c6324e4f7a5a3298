// Builders of declarations and procedures: DIM, TYPE and member lines,
// FUNCTION and SUB with their parameters, calls, EXIT FUNCTION / EXIT SUB.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "front/front.h"

namespace bas2c {

namespace {

// The completed TYPE of that name; a declaration may name no other.
uint32_t known_type(Front& f, uint32_t type_name) {
  uint32_t t = find_type(f, type_name);
  if (!t)
    fail(f, M_UNKNOWN_TYPE, f.ctx.names.text(type_name));
  return t;
}

// C declares a procedure's locals at the top of its body, so a local
// declared after the body used a global of that name would take over those
// earlier uses.
void check_local_after_global_use(Front& f, uint32_t name) {
  if (f.procedure && f.symbol(name).used_as_global)
    fail(f, M_LOCAL_AFTER_GLOBAL, f.ctx.names.text(name), f.ctx.names.text(name));
}

// A new variable record with its subscript, kept for as long as the run.
// A whole number C knows while it compiles: literals and the runtime's
// constants, and operators over them; its value as C computes it (int
// arithmetic wraps around, a long takes over past the int's range).
// TRUE, FALSE and ERROR are the program's variables in C.
struct ConstantValue {
  bool constant = false;  // C takes it as a constant
  bool known = false;     // its value is known (not after a division by zero)
  bool is_long = false;   // it is a long in C
  long long value = 0;
};

ConstantValue constant_term(Front& f, NodeRef r) {
  ConstantValue v;
  const bnode& term = f.tree[r];
  std::string_view text = f.tree.text_of(TermView(f.tree, r).text(), f.ctx.names);
  if (!(term.flags & F_CONSTANT) || term.datatype == DT_FIXED || term.dim != 0 || text.empty()) return v;
  if (term.datatype == DT_CHAR) return {true, true, false, static_cast<signed char>(text[0])};
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    errno = 0;
    long long value = strtoll(std::string(text).c_str(), nullptr, 10);
    return {true, errno == 0, value > INT_MAX, value};
  }
  if (const ConstantInfo* c = find_constant(text)) return {true, true, false, c->value};
  return v;  // _true_, _false_, error
}

long long wrap(long long value, bool is_long) { return is_long ? value : static_cast<int32_t>(static_cast<uint32_t>(value)); }

ConstantValue apply_constant(int op, ConstantValue l, ConstantValue r) {
  ConstantValue v{true, l.known && r.known, l.is_long || r.is_long, 0};
  if (!v.known) return v;
  long long a = l.value, b = r.value;
  switch (op) {
    case OP_ADD: v.value = static_cast<long long>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b)); break;
    case OP_SUB: v.value = static_cast<long long>(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b)); break;
    case OP_MUL: v.value = static_cast<long long>(static_cast<unsigned long long>(a) * static_cast<unsigned long long>(b)); break;
    case OP_DIV: case OP_MOD:
      if (b == 0 || (b == -1 && a == LLONG_MIN)) return {true, false, v.is_long, 0};
      v.value = op == OP_DIV ? a / b : a % b;
      break;
    case OP_NEG: v.value = static_cast<long long>(0ull - static_cast<unsigned long long>(b)); break;
    case OP_PLUS: case OP_PAREN: v.value = b; break;
    case OP_NOT: v.value = !b; v.is_long = false; return v;
    case OP_AND: v.value = a && b; v.is_long = false; return v;
    case OP_OR: v.value = a || b; v.is_long = false; return v;
    case OP_LT: v.value = a < b; v.is_long = false; return v;
    case OP_GT: v.value = a > b; v.is_long = false; return v;
    case OP_LE: v.value = a <= b; v.is_long = false; return v;
    case OP_GE: v.value = a >= b; v.is_long = false; return v;
    case OP_EQ: v.value = a == b; v.is_long = false; return v;
    case OP_NEQ: v.value = a != b; v.is_long = false; return v;
    default: return {};
  }
  v.value = wrap(v.value, v.is_long);
  return v;
}

// Computed after its operands, with stacks of its own.
ConstantValue constant_value(Front& f, NodeRef root) {
  struct Visit {
    NodeRef node;
    bool operands_done;
  };
  std::vector<Visit> todo{{root, false}};
  std::vector<ConstantValue> values;
  while (!todo.empty()) {
    Visit v = todo.back();
    todo.pop_back();
    const bnode& node = f.tree[v.node];
    if (node.kind == K_TERM) {
      ConstantValue c = constant_term(f, v.node);
      if (!c.constant) return c;
      values.push_back(c);
      continue;
    }
    if (node.kind != K_OP || node.datatype == DT_FIXED) return {};
    OperatorView op(f.tree, v.node);
    if (op.op() == OP_ASSIGN) return {};
    if (!v.operands_done) {
      // The operands are computed in order: the right one is pushed first.
      todo.push_back({v.node, true});
      todo.push_back({op.right(), false});
      if (op.left()) todo.push_back({op.left(), false});
      continue;
    }
    ConstantValue right = values.back();
    values.pop_back();
    ConstantValue left{true, true, false, 0};
    if (op.left()) {
      left = values.back();
      values.pop_back();
    }
    values.push_back(apply_constant(op.op(), left, right));
  }
  return values.back();
}

// A size is a single whole number. Where C needs a constant it is one: a
// TYPE's member (written as a constant), an array of the program whose
// size is constant, and both sizes of a two-dimensional array of the
// program.
void check_sizes(Front& f, uint32_t name, NodeRef subscript, bool member) {
  const Tree& tree = f.tree;
  bool list = tree[subscript].kind == K_LIST;
  Place place("the size of %s", f.ctx.names.text(name));
  for (NodeRef s = list ? ListView(tree, subscript).items() : subscript; s; s = list ? tree[s].next : 0) {
    need_number(f, s, place);
    bool written_constant = tree[s].flags & F_CONSTANT;
    if (written_constant && tree[s].datatype == DT_FIXED)
      fail_node(f, s, M_SIZE_NOT_WHOLE, f.ctx.names.text(name));
    ConstantValue value = constant_value(f, s);
    if (value.constant && value.known && value.value < 0)
      fail_node(f, s, M_SIZE_NEGATIVE, f.ctx.names.text(name));
    if (member && !((list || written_constant) && value.constant))
      fail(f, M_MEMBER_SIZE, f.ctx.names.text(name));
    if (!member && !f.procedure && (list || written_constant) && !value.constant)
      fail(f, M_CONSTANT_SIZES, f.ctx.names.text(name));
  }
}

uint32_t new_variable(Front& f, uint32_t name, int datatype, NodeRef subscript, bool member) {
  bdim v{};
  v.name = name;
  v.datatype = static_cast<Datatype>(datatype);
  if (subscript) {
    subscript = finish_expression(f, subscript);
    check_sizes(f, name, subscript, member);
    v.size_dims = static_cast<int8_t>(f.tree[subscript].kind == K_LIST ? 2 : 1);
    v.constant = f.tree[subscript].kind != K_LIST && (f.tree[subscript].flags & F_CONSTANT);
    v.size = f.tree.keep(subscript, f.ctx.names);
    if (!member) v.dim = v.size_dims;
  }
  f.program.variables.push_back(v);
  return static_cast<uint32_t>(f.program.variables.size() - 1);
}

// A DIM node: the declaration of the variable, or with F_ALLOCATE its
// allocation at its place among statements.
NodeRef dim_node(Front& f, uint32_t variable, bool allocate) {
  NodeRef d = f.tree.make(K_DIM);
  DimView(f.tree, d).make(variable, allocate);
  return d;
}

// The subscript calls a procedure not yet defined.
bool calls_placeholder(Front& f, NodeRef root) {
  if (!root) return false;
  std::vector<NodeRef> todo{root};
  while (!todo.empty()) {
    NodeRef n = todo.back();
    todo.pop_back();
    if (f.tree[n].kind == K_FUNCCALL && f.program.procedures[CallView(f.tree, n).procedure()].state == bfunction::kPlaceholder)
      return true;
    for (NodeRef c = f.tree[n].first; c; c = f.tree[c].next) todo.push_back(c);
  }
  return false;
}

// The runtime calls onmessage with a message's sender, number and data:
// the program's own handler takes them as they come.
void check_onmessage(Front& f, int datatype, ParamRange params) {
  const std::vector<bparam>& p = f.program.params;
  auto is = [&](uint32_t i, Datatype d, int dim) {
    return p[params.first + i].datatype == d && p[params.first + i].dim == dim && !p[params.first + i].by_ref;
  };
  if (datatype != DT_VOID || params.count != 3 || !is(0, DT_LONG, 0) || !is(1, DT_INT, 0) || !is(2, DT_CHAR, 1))
    fail(f, M_ONMESSAGE_FORM);
}

// A name declares one thing in a scope: C refuses a second declaration
// there. The variables of the program share C's file scope with the
// procedures; a procedure's parameters and locals share its body's.
void check_new_variable(Front& f, uint32_t name, bool local) {
  const Symbol& s = f.symbol(name);
  if (local ? (s.local || s.param) : s.global)
    fail(f, M_DECLARED_TWICE, f.ctx.names.text(name));
  // The C file defines onmessage whether the program does or not.
  if (!local && (s.procedure || f.name(name) == "onmessage"))
    fail(f, M_VARIABLE_AND_PROCEDURE, f.ctx.names.text(name));
}

// A variable of the program: its declaration goes on at once, with its
// allocation at its place in main.
void declare_global(Front& f, uint32_t name, uint32_t variable) {
  add_global(f, name, variable);
  f.sink.declaration(dim_node(f, variable, true), calls_placeholder(f, f.program.variables[variable].size));
}

// A variable of the open procedure: declared at the top of its body, and
// allocated at its place among the procedure's own statements.
void declare_local(Front& f, uint32_t name, uint32_t variable) {
  add_local(f, name, variable);
  NodeRef d = dim_node(f, variable, true);
  Block& procedure = f.blocks[1];  // procedures stand at program level only
  if (procedure.last)
    f.tree[procedure.last].next = d;
  else
    f.tree[procedure.node].first = d;
  procedure.last = d;
}

// An argument that a BYREF parameter can point at.
bool is_addressable(const Tree& tree, NodeRef arg) {
  const bnode& a = tree[arg];
  return a.kind == K_TERM && (TermView(tree, arg).decl() || (a.flags & F_RESULT)) && !(a.flags & F_CONSTANT);
}

// A call gives a procedure as many arguments as it has parameters, each
// of what its parameter takes: a single number by value, a variable of the
// parameter's datatype BYREF, an array of its datatype to an array
// parameter. Reported where the call is written.
void check_call(Front& f, const Pending& call) {
  const Tree& tree = f.tree;
  const bfunction& callee = f.program.procedures[call.name];
  const char* name = f.ctx.names.text(callee.name);
  uint32_t count = static_cast<uint32_t>(tree.count_children(call.node));
  if (count != callee.param_count)
    fail_at(f, call, M_ARGUMENT_COUNT, callee.datatype == DT_VOID ? "SUB" : "FUNCTION", name,
            callee.param_count, callee.param_count == 1 ? "" : "s", count);
  uint32_t i = 0;
  for (NodeRef arg = CallView(tree, call.node).arguments(); arg; arg = tree[arg].next, i++) {
    const bparam& p = f.program.params[callee.first_param + i];
    const bnode& a = tree[arg];
    Pending at = call;  // an argument's fault is shown at the argument
    at.where = tree.position(arg);
    if (p.dim != 0) {
      if (a.kind == K_OP || a.dim != 1 || a.datatype != p.datatype)
        fail_at(f, at, M_ARRAY_ARGUMENT, i + 1, name, datatype_word(p.datatype));
    } else if (p.by_ref) {
      if (!is_addressable(tree, arg)) fail_at(f, at, M_BYREF_ADDRESS, i + 1, name);
      if (a.datatype != p.datatype || a.dim != 0)
        fail_at(f, at, M_BYREF_DATATYPE, i + 1, name, datatype_word(p.datatype));
    } else if (!is_single_number(tree, arg)) {
      if (a.kind == K_FUNCCALL && a.datatype == DT_VOID)
        fail_at(f, at, M_SUB_HAS_NO_VALUE,
                f.ctx.names.text(f.program.procedures[CallView(tree, arg).procedure()].name));
      fail_at(f, at, M_VALUE_ARGUMENT, i + 1, name);
    }
  }
}

// The calls written before the procedure's definition, now that its
// parameters are known; a SUB's value is used by none of them.
void check_early_calls(Front& f, uint32_t procedure) {
  if (procedure >= f.early_calls.size()) return;
  const bfunction& callee = f.program.procedures[procedure];
  for (const Pending& call : f.early_calls[procedure]) {
    check_call(f, call);
    if (callee.datatype == DT_VOID && !(f.tree[call.node].flags & (F_STATEMENT | F_GOSUB)))
      fail_at(f, call, M_SUB_HAS_NO_VALUE, f.ctx.names.text(callee.name));
  }
  std::vector<Pending>().swap(f.early_calls[procedure]);
}

}  // namespace

void declare_variable(Front& f, uint32_t name, int datatype, NodeRef subscript, uint32_t type_name) {
  check_declared_name(f, name);
  check_local_after_global_use(f, name);
  check_new_variable(f, name, f.procedure != 0);
  uint32_t v = new_variable(f, name, datatype, subscript, false);
  if (type_name) f.program.variables[v].type = known_type(f, type_name);
  // DIM declares at procedure level or at program level, never inside an
  // IF, FOR, WHILE or TYPE block.
  if (f.procedure)
    declare_local(f, name, v);
  else
    declare_global(f, name, v);
}

NodeRef make_type(Front& f, uint32_t name) {
  check_declared_name(f, name);
  if (find_type(f, name))
    fail(f, M_TYPE_DECLARED_TWICE, f.ctx.names.text(name));
  f.program.types.push_back({name});
  NodeRef t = f.tree.make(K_TYPE);
  TypeView(f.tree, t).set_type(static_cast<uint32_t>(f.program.types.size() - 1));
  return t;
}

NodeRef end_type(Front& f) {
  NodeRef t = end_block(f, K_TYPE);
  // Only a TYPE closed at program level can be found.
  if (f.level() == 0) {
    uint32_t type = TypeView(f.tree, t).type();
    Symbol& s = f.symbol(f.program.types[type].name);
    if (!s.type) s.type = type;
  }
  return t;
}

void declare_member(Front& f, uint32_t name, NodeRef subscript, int datatype, uint32_t type_name) {
  check_declared_name(f, name);
  Kind top = f.blocks.back().kind;
  bool member = top == K_TYPE;
  if (top == K_FUNCTION) check_local_after_global_use(f, name);
  if (top == K_FUNCTION || top == K_PROGRAM) check_new_variable(f, name, top == K_FUNCTION);
  uint32_t type = member ? TypeView(f.tree, f.blocks.back().node).type() : 0;
  if (member && find_member(f, type, name))
    fail(f, M_MEMBER_DECLARED_TWICE, f.ctx.names.text(name),
                f.ctx.names.text(f.program.types[type].name));
  // Outside a TYPE the line declares a variable, with the dimensions a DIM
  // would give it; a member keeps 0, its subscript is read instead.
  uint32_t v = new_variable(f, name, datatype, subscript, member);
  if (type_name) f.program.variables[v].type = known_type(f, type_name);
  switch (top) {
    case K_TYPE:
      add_member(f, type, name, v);
      append_to_block(f, dim_node(f, v, false));
      break;
    case K_PROGRAM:
      declare_global(f, name, v);
      break;
    case K_FUNCTION:
      declare_local(f, name, v);
      break;
    default:
      append_to_block(f, dim_node(f, v, false));  // declared in place, found by no lookup
      break;
  }
}

uint32_t make_param(Front& f, uint32_t name, int datatype, int dim, int by_ref) {
  check_declared_name(f, name);
  f.program.params.push_back({name, static_cast<Datatype>(datatype), static_cast<int8_t>(dim), by_ref == 1});
  return static_cast<uint32_t>(f.program.params.size() - 1);
}

void define_procedure(Front& f, uint32_t name, ParamRange params, int datatype) {
  // Its definition would land inside the text of the enclosing block.
  if (f.level() != 0)
    fail(f, M_PROCEDURE_INSIDE_BLOCK, f.ctx.names.text(name));
  check_declared_name(f, name);
  if (find_global(f, name))
    fail(f, M_VARIABLE_AND_PROCEDURE, f.ctx.names.text(name));
  uint32_t p = find_procedure(f, name);
  if (p && f.program.procedures[p].state != bfunction::kPlaceholder)
    fail(f, M_PROCEDURE_DEFINED_TWICE, f.ctx.names.text(name));
  if (p) {
    f.program.order[f.program.procedures[p].order].moved = true;  // the placeholder made by an earlier call
  } else {
    f.program.procedures.push_back({});
    p = static_cast<uint32_t>(f.program.procedures.size() - 1);
    f.symbol(name).procedure = p;
  }
  bfunction& proc = f.program.procedures[p];
  proc.name = name;
  proc.datatype = static_cast<Datatype>(datatype);
  proc.state = bfunction::kOpen;
  proc.first_param = params.first;
  proc.param_count = params.count;
  if (f.name(name) == "onmessage") {
    check_onmessage(f, datatype, params);
    f.ctx.onmessage = 1;
  }
  check_early_calls(f, p);
  open_procedure(f, p);
}

void open_procedure(Front& f, uint32_t p) {
  f.procedure = p;
  f.locals.clear();
  // The block opens first: a parameter refused below leaves the
  // procedure open as a whole.
  NodeRef node = f.tree.make(K_FUNCTION);
  ProcedureView(f.tree, node).set_procedure(p);
  f.procedure_node = node;
  push_block(f, node, K_FUNCTION);
  const bfunction& proc = f.program.procedures[p];
  for (uint32_t i = proc.first_param; i < proc.first_param + proc.param_count; i++) {
    Symbol& s = f.symbol(f.program.params[i].name);
    if (s.param)
      fail(f, M_DECLARED_TWICE, f.ctx.names.text(f.program.params[i].name));
    const bparam& param = f.program.params[i];
    s.param = i;
    s.param_shape = {static_cast<uint8_t>(param.datatype), param.dim, param.by_ref};
    f.touched.push_back(f.program.params[i].name);
  }
}

NodeRef end_procedure(Front& f) {
  NodeRef node = end_block(f, K_FUNCTION);
  check_procedure_jumps(f);
  close_procedure(f, node);
  return node;
}

void close_procedure(Front& f, NodeRef node) {
  uint32_t p = ProcedureView(f.tree, node).procedure();
  bfunction& proc = f.program.procedures[p];
  proc.state = bfunction::kDefined;
  proc.has_body = ProcedureView(f.tree, node).body() != 0;
  proc.end = f.tree.stamp();
  proc.first_local = static_cast<uint32_t>(f.program.locals.size());
  proc.local_count = static_cast<uint32_t>(f.locals.size());
  f.program.locals.insert(f.program.locals.end(), f.locals.begin(), f.locals.end());
  proc.order = static_cast<uint32_t>(f.program.order.size());
  f.program.order.push_back({p, false});
  // Its locals and parameters are seen no more.
  for (uint32_t name : f.touched) {
    Symbol& s = f.symbol(name);
    s.local = s.param = 0;
    s.used_as_global = false;
  }
  f.touched.clear();
  f.locals.clear();
  f.procedure = 0;
  f.procedure_node = 0;
}

NodeRef make_call(Front& f, uint32_t name, NodeRef args) {
  // Inside a procedure a local or parameter of the name hides the
  // procedure from C.
  if (find_local(f, name) || find_param(f, name))
    fail(f, M_HIDDEN_PROCEDURE, f.ctx.names.text(name));
  uint32_t p = find_procedure(f, name);
  // A placeholder's prototype would meet the header's declaration.
  if (!p && f.name(name) == "onmessage") fail(f, M_ONMESSAGE_EARLY);
  if (!p) {
    // A placeholder, until the definition: typed int, placed at the call.
    f.program.procedures.push_back({});
    p = static_cast<uint32_t>(f.program.procedures.size() - 1);
    bfunction& proc = f.program.procedures[p];
    proc.name = name;
    proc.datatype = DT_INT;
    proc.state = bfunction::kPlaceholder;
    proc.order = static_cast<uint32_t>(f.program.order.size());
    f.program.order.push_back({p, false});
    f.symbol(name).procedure = p;
  }
  return make_call_of(f, p, args);
}

NodeRef make_call_of(Front& f, uint32_t procedure, NodeRef args) {
  Tree& tree = f.tree;
  args = finish_expression(f, args);
  NodeRef call = tree.make(K_FUNCCALL);
  CallView(tree, call).make(procedure, args);
  tree[call].datatype = f.program.procedures[procedure].datatype;
  Pending check{procedure, call, f.ctx.file_name, f.ctx.line, tree.position(call)};
  // Its arguments and datatype are decided when the definition is known.
  if (f.program.procedures[procedure].state == bfunction::kPlaceholder) {
    f.unit_held = true;
    if (f.early_calls.size() <= procedure) f.early_calls.resize(procedure + 1);
    f.early_calls[procedure].push_back(std::move(check));
  } else {
    check_call(f, check);
  }
  return call;
}

// Procedures are never nested, so the procedure open when the statement is
// read is the one it will stand in.
NodeRef make_exit_function(Front& f) {
  if (!f.procedure) fail(f, M_EXIT_FUNCTION_OUTSIDE);
  NodeRef e = f.tree.make(K_EXIT);
  ExitView(f.tree, e).make_procedure_exit(f.procedure);
  return e;
}

}  // namespace bas2c
