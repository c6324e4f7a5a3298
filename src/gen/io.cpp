// The C text of text output and input (PRINT, PRINT #, PRINTXY, SPRINT,
// INPUT, INPUTXY), of files and strings (OPEN, PUT, GET and the calls of
// the runtime call table), of INLINE and OUTLINE lines and of the device
// calls with a shape of their own (MUSIC, KEYCLICK, MENU).
#include "gen/gen.h"

namespace bas2c {

namespace {

// A node that stands for a value.
bool is_value(const bnode& n) {
  switch (n.kind) {
    case K_TERM: case K_OP: case K_MATH: case K_FUNCCALL: case K_EXPR:
      return true;
    default:
      return RuntimeCallView::row_of(n) && RuntimeCallView::row_of(n)->int_value;
  }
}

// The value an item prints: an operator prints as its own datatype, except
// parentheses, which show what they enclose.
void item_value(const Tree& tree, NodeRef item, int& datatype, int& dim) {
  item = within_parentheses(tree, item);
  datatype = tree[item].datatype;
  dim = tree[item].kind == K_OP ? 0 : tree[item].dim;
}

const char* specifier(int datatype, int dim) {
  if (datatype == DT_CHAR && dim == 1) return "%s";
  if (dim != 0) return nullptr;
  switch (datatype) {
    case DT_CHAR: return "%c";
    case DT_INT: return "%d";
    case DT_LONG: return "%ld";
    case DT_FIXED: return "%s";
    default: return nullptr;
  }
}

const char* element_size(int datatype) {
  switch (datatype) {
    case DT_CHAR: return "sizeof(char)";
    case DT_INT: return "sizeof(short)";
    case DT_LONG: return "sizeof(long)";
    case DT_FIXED: return "sizeof(fixed)";
    default: return nullptr;
  }
}

// The declared size of a variable's declaration, if it has one: a
// parameter and a FUNCTION's result variable have none.
const bdim* declaration_of(const Gen& g, NodeRef target) {
  if (g.tree[target].kind != K_TERM) return nullptr;
  uint32_t variable = TermView(g.tree, target).variable();
  return variable ? &g.program.variables[variable] : nullptr;
}

// A declared size as a factor of the byte count; a size computed by an
// operator is put in parentheses so that it multiplies as a whole.
void plan_factor(Gen& g, Plan& p, NodeRef size) {
  bool compound = g.tree[size].kind == K_OP;
  if (compound) p.text("(");
  p.node(size);
  if (compound) p.text(")");
  p.text("*");
}

}  // namespace

void write_print(Gen& g, NodeRef r, Plan& p) {
  PrintView n(g.tree, r);
  const PrintForm& form = print_form(n.kind());
  p.text(form.head);
  for (int i = 0; i < n.leading(); i++) {
    if (i) p.text(",");
    if (n.kind() == K_SPRINT)
      p.node(n.leader(i));
    else
      p.converted(n.leader(i), DT_INT);  // the file number, x and y
  }
  NodeRef items = n.items();
  p.text(form.format_open);
  // The format string's specifiers, then each item as an argument.
  for (NodeRef item = items; item; item = g.tree[item].next) {
    if (!is_value(g.tree[item])) {
      p.fail(g.ctx, M_PRINT_EXPRESSION, form.expression_name, kind_names[g.tree[item].kind]);
      return;
    }
    int datatype, dim;
    item_value(g.tree, item, datatype, dim);
    const char* spec = specifier(datatype, dim);
    if (!spec) {
      p.fail(g.ctx, M_PRINT_DATATYPE, form.datatype_name, datatype, dim);
      return;
    }
    p.text(spec);
  }
  p.text("\"");
  for (NodeRef item = items; item; item = g.tree[item].next) {
    int datatype, dim;
    item_value(g.tree, item, datatype, dim);
    p.text(",");
    if (datatype == DT_FIXED) {
      p.text("fixed_print(");
      p.node(item);
      p.text(",krn_decimals)");
    } else {
      p.node(item);
    }
  }
  p.text(")");
}

// INPUT and INPUTXY: children are x and y (INPUTXY), the target, and the
// prompt when one was written.
void write_input(Gen& g, NodeRef r, Plan& p) {
  InputView n(g.tree, r);
  bool xy = n.placed();
  NodeRef target = n.target(), prompt = n.prompt();
  const bnode& t = g.tree[target];
  const bdim* decl = t.datatype == DT_CHAR ? declaration_of(g, target) : nullptr;
  NodeRef size = decl ? decl->size : 0;
  NodeRef length = 0;  // the string's length when reading a whole string
  if (size && g.tree[size].kind == K_LIST) {
    if (t.dim == 1) length = ListView(g.tree, size).last();
  } else if (size && !TermView(g.tree, target).first()) {
    length = size;
  }
  const char* what = nullptr;
  switch (t.datatype) {
    case DT_CHAR: what = length ? "string" : "char"; break;
    case DT_INT: what = "int"; break;
    case DT_LONG: what = "long"; break;
    case DT_FIXED: what = "fixed"; break;
    default: return;  // refused when the statement was read
  }
  p.text(xy ? "_inputxy_" : "_input_");
  p.text(what);
  p.text("(");
  if (xy) {
    p.converted(n.x(), DT_INT);
    p.text(",");
    p.converted(n.y(), DT_INT);
    p.text(",");
  }
  if (!length) p.text("&");
  p.node(target);
  p.text(",");
  if (size) {
    if (length && is_dynamic_array(*decl)) {
      plan_kept_size(g, *decl, p);
      p.text(",");
    } else if (length) {
      p.node(length);
      p.text(",");
    } else {
      p.text("1,");
    }
  }
  if (prompt)
    p.node(prompt);
  else
    p.text("NULL");
  p.text(")");
}

void write_open(Gen& g, NodeRef r, Plan& p) {
  OpenView n(g.tree, r);
  p.text("_open(");
  p.number(n.mode());
  p.text(",");
  p.node(n.name());
  p.text(",");
  p.converted(n.number(), DT_INT);
  p.text(")");
}

// PUT and GET: file number, position, and the variable with the size of
// what it holds (sizes follow the dimensions left open). A FUNCTION's
// result variable has no declared size, nor has an array parameter, which
// is passed as the pointer it is; a dynamic array is a pointer too.
void write_transfer(Gen& g, NodeRef r, Plan& p) {
  TransferView n(g.tree, r);
  bool put = n.kind() == K_PUT;
  NodeRef v = n.variable();
  p.text(put ? "_put(" : "_get(");
  p.converted(n.number(), DT_INT);
  p.text(",");
  if (n.position())
    p.converted(n.position(), DT_INT);
  else
    p.text("-1");
  p.text(",");
  if (!v) {
    p.text("-1,-1)");
    return;
  }
  const bnode& var = g.tree[v];
  const bdim* decl = declaration_of(g, v);
  NodeRef size = decl ? decl->size : 0;
  bool term = var.kind == K_TERM;
  bool whole = term && !TermView(g.tree, v).first();
  bool dynamic = decl && is_dynamic_array(*decl);
  uint32_t param = term ? TermView(g.tree, v).param() : 0;
  bool array_param = param && g.program.params[param].dim != 0;
  if (!((dynamic || array_param) && whole)) p.text("&");
  p.node(v);
  p.text(",");
  if (size && g.tree[size].kind == K_LIST) {
    if (var.dim >= 2) plan_factor(g, p, ListView(g.tree, size).items());
    if (var.dim >= 1) plan_factor(g, p, ListView(g.tree, size).last());
  } else if (size && whole && dynamic) {
    plan_kept_size(g, *decl, p);
    p.text("*");
  } else if (size && whole) {
    plan_factor(g, p, size);
  }
  const char* element = element_size(var.datatype);
  if (!element) {
    std::string name = var.kind == K_FUNCCALL
                           ? g.ctx.names.text(g.program.procedures[CallView(g.tree, v).procedure()].name)
                           : std::string(g.tree.text_of(TermView(g.tree, v).text(), g.ctx.names));
    if (term && (var.flags & F_RESULT)) name = "_" + name;
    p.fail(g.ctx, M_TRANSFER_DATATYPE, put ? "put" : "get", name.c_str());
    return;
  }
  p.text(element);
  p.text(")");
}

// INLINE and OUTLINE: the rest of the source line, copied behind "/**/".
void write_inline(Gen& g, NodeRef r, Plan& p) {
  InlineView n(g.tree, r);
  std::string_view line = g.tree.text_of(n.line(), g.ctx.names);
  p.text("/**/");
  p.text(line.substr(std::min<size_t>(n.skip(), line.size())));
}

// The calls of the runtime call table: the function with its opening
// parenthesis, the arguments in order separated by ",", fixed texts for
// those left out, then ")".
void write_call(Gen& g, NodeRef r, Plan& p) {
  RuntimeCallView n(g.tree, r);
  const CallInfo& row = call_info[n.row()];
  p.text(row.head);
  if (!row.no_args) {
    int written = 0;
    auto write_arg = [&](NodeRef arg) {
      if (written) p.text(",");
      switch (call_argument(n.row(), written)) {
        case 'a':
          p.text("&");
          p.node(arg);
          break;
        case 'n':
          p.converted(arg, DT_INT);
          break;
        default:
          p.node(arg);
          break;
      }
      written++;
    };
    for (NodeRef c = n.arguments(); c; c = g.tree[c].next) write_arg(c);
    for (; written < row.arity; written++) {
      if (written) p.text(",");
      p.text(call_fill(n.row(), written));
    }
    p.text(row.tail);
  }
  p.text(")");
}

void write_music(Gen& g, NodeRef r, Plan& p) {
  MusicView n(g.tree, r);
  p.text("_music(");
  p.number(n.operation());
  p.text(",");
  p.number(n.foreground());
  p.text(",");
  if (n.tune())
    p.node(n.tune());
  else
    p.text("NULL");
  p.text(")");
}

void write_keyclick(Gen& g, NodeRef r, Plan& p) {
  p.text("_keyclick(");
  p.number(KeyclickView(g.tree, r).on());
  p.text(")");
}

// MENU and MENUXY: the position, the variable that receives the choice, the
// items, and NULL after the last.
void write_menu(Gen& g, NodeRef r, Plan& p) {
  MenuView n(g.tree, r);
  std::string_view variable = g.tree.text_of(n.variable(), g.ctx.names);
  if (n.placed()) {
    p.text("_menu(");
    p.converted(n.x(), DT_INT);
    p.text(",");
    p.converted(n.y(), DT_INT);
    p.text(", &");
  } else {
    p.text("_menu(1000, 1000, &");
  }
  bool by_ref = n.node().flags & F_BY_REF;
  if (by_ref) p.text("(*");
  p.text(variable);
  if (by_ref) p.text(")");
  for (NodeRef item = n.items(); item; item = g.tree[item].next) {
    p.text(",");
    p.node(item);
  }
  p.text(",NULL)");
}

}  // namespace bas2c
