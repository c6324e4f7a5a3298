// Builders of text output and input (PRINT, PRINT #, PRINTXY, SPRINT,
// INPUT, INPUTXY) and of files, strings and inline C.
#include <vector>

#include "front/front.h"

namespace bas2c {

namespace {

// The declared size of a character target's variable, if it has one: a
// parameter and a FUNCTION's result variable have none.
NodeRef declared_size(Front& f, NodeRef target) {
  if (f.tree[target].kind != K_TERM) return 0;
  uint32_t variable = TermView(f.tree, target).variable();
  return variable ? f.program.variables[variable].size : 0;
}

// A print statement: what comes before its items, then the items, each a
// string or a single number.
NodeRef make_print_node(Front& f, Kind kind, std::initializer_list<NodeRef> leaders, NodeRef items) {
  Tree& tree = f.tree;
  items = finish_expression(f, items);
  for (NodeRef item = items_of(tree, items); item; item = tree[item].next) {
    if (is_string(tree, item) || is_single_number(tree, item)) continue;
    NodeRef value = within_parentheses(tree, item);
    fail_node(f, item, M_PRINT_DATATYPE, print_form(kind).datatype_name, tree[value].datatype,
         tree[value].kind == K_OP ? 0 : tree[value].dim);
  }
  NodeRef n = tree.make(kind);
  PrintView(tree, n).make(leaders, items);
  return n;
}

// The prompt is checked before what the target is (a target is never a
// literal: the grammar gives a name); a call made while the procedure was
// a placeholder is checked as int.
void check_input(Front& f, const char* statement, NodeRef prompt, NodeRef target) {
  const bnode& t = f.tree[target];
  if (t.flags & F_CONSTANT)
    fail(f, M_INPUT_LITERAL, f.ctx.line,
                statement);
  if (prompt && f.tree[prompt].datatype != DT_CHAR)
    fail(f, M_INPUT_PROMPT, f.ctx.line, statement, datatype_name(f.tree[prompt].datatype));
  if (t.datatype == DT_VOID || t.datatype == DT_STRUCT)
    fail(f, M_INPUT_DATATYPE, f.ctx.line,
                statement, datatype_name(t.datatype));
  check_target(f, statement, target);
  NodeRef size = declared_size(f, target);
  if (t.datatype == DT_CHAR && size && f.tree[size].kind == K_LIST && t.dim == 2)
    fail(f, M_INPUT_TWO_DIMENSIONS, f.ctx.line, statement);
  // Only a string declared with its size is read whole: a string parameter
  // has no size to bound the line, and other arrays take no line at all.
  bool string_with_size = t.datatype == DT_CHAR && size && t.dim == 1;
  if (t.dim != 0 && !string_with_size)
    fail(f, M_INPUT_WHOLE_ARRAY, f.ctx.line, statement);
}

NodeRef make_input_node(Front& f, Kind kind, NodeRef x, NodeRef y, NodeRef prompt, NodeRef target) {
  NodeRef n = f.tree.make(kind);
  InputView(f.tree, n).make(x, y, target, prompt);
  return n;
}

NodeRef make_transfer(Front& f, Kind kind, NodeRef number, NodeRef position, NodeRef variable) {
  const char* word = kind == K_PUT ? "PUT" : "GET";
  // PUT and GET move numbers and strings; a record or a SUB's call has no
  // size of its own.
  if (variable && (f.tree[variable].datatype < DT_CHAR || f.tree[variable].datatype > DT_FIXED)) {
    std::string name = f.tree[variable].kind == K_FUNCCALL
                           ? f.ctx.names.text(f.program.procedures[CallView(f.tree, variable).procedure()].name)
                           : std::string(f.tree.text_of(TermView(f.tree, variable).text(), f.ctx.names));
    if (f.tree[variable].flags & F_RESULT) name = "_" + name;
    fail(f, M_TRANSFER_DATATYPE, kind == K_PUT ? "put" : "get", name.c_str());
  }
  number = finish_expression(f, number);
  need_number(f, number, Place("the file number of %s", word));
  if (position) {
    position = finish_expression(f, position);
    need_number(f, position, Place("the position of %s", word));
  }
  NodeRef n = f.tree.make(kind);
  TransferView(f.tree, n).make(number, position, variable);
  return n;
}

// INLINE and OUTLINE keep the line after the word and its blank.
NodeRef make_inline_text(Front& f, Kind kind, TextRef line, uint32_t skip) {
  NodeRef n = f.tree.make(kind);
  InlineView(f.tree, n).make(line, skip);
  return n;
}

// The x and y of a statement that places text are single numbers.
void check_position(Front& f, NodeRef x, NodeRef y, const char* word) {
  need_number(f, x, Place("the x of %s", word));
  need_number(f, y, Place("the y of %s", word));
}

// MENU stores the choice in an INT variable, written by name with its
// address taken; its items are strings.
void check_menu(Front& f, uint32_t variable, NodeRef items) {
  Tree& tree = f.tree;
  const Symbol& s = f.symbol(variable);
  const Shape* shape = f.procedure && s.local ? &s.local_shape
                       : f.procedure && s.param ? &s.param_shape
                       : s.global ? &s.global_shape
                                  : nullptr;
  if (!shape && !find_open_procedure(f, variable))
    fail(f, M_UNDEFINED_VARIABLE, f.ctx.names.text(variable),
                f.ctx.line);
  if (!shape || find_open_procedure(f, variable) || shape->datatype != DT_INT || shape->dim != 0)
    fail(f, M_MENU_VARIABLE);
  bool list = tree[items].kind == K_LIST;
  int number = 0;
  for (NodeRef item = list ? ListView(tree, items).items() : items; item; item = list ? tree[item].next : 0)
    need_string(f, item, Place("item %d of MENU", "", ++number));
}

NodeRef make_menu_node(Front& f, uint32_t variable, NodeRef x, NodeRef y, NodeRef items) {
  items = finish_expression(f, items);
  check_menu(f, variable, items);
  NodeRef m = f.tree.make(K_MENU);
  MenuView(f.tree, m).make(variable, x, y, items);
  if (by_ref_param_named(f, variable)) f.tree[m].flags |= F_BY_REF;
  return m;
}

}  // namespace

NodeRef make_print(Front& f, NodeRef items) { return make_print_node(f, K_PRINT, {}, items); }

NodeRef make_printno(Front& f, NodeRef file, NodeRef items) {
  need_number(f, file, "the file number of PRINT #");
  return make_print_node(f, K_PRINTNO, {file}, items);
}

NodeRef make_printxy(Front& f, NodeRef x, NodeRef y, NodeRef items) {
  x = finish_expression(f, x);
  y = finish_expression(f, y);
  check_position(f, x, y, "PRINTXY");
  return make_print_node(f, K_PRINTXY, {x, y}, items);
}

NodeRef make_sprint(Front& f, NodeRef target, NodeRef items) {
  need_string_variable(f, target, "the target of SPRINT");
  return make_print_node(f, K_SPRINT, {target}, items);
}

NodeRef make_input(Front& f, NodeRef prompt, NodeRef target) {
  prompt = finish_expression(f, prompt);
  check_input(f, "INPUT", prompt, target);
  return make_input_node(f, K_INPUT, 0, 0, prompt, target);
}

NodeRef make_inputxy(Front& f, NodeRef x, NodeRef y, NodeRef prompt, NodeRef target) {
  x = finish_expression(f, x);
  y = finish_expression(f, y);
  check_position(f, x, y, "INPUTXY");
  prompt = finish_expression(f, prompt);
  check_input(f, "INPUTXY", prompt, target);
  return make_input_node(f, K_INPUTXY, x, y, prompt, target);
}

NodeRef make_open(Front& f, NodeRef name, int mode, NodeRef number) {
  name = finish_expression(f, name);
  number = finish_expression(f, number);
  need_string(f, name, "the file name of OPEN");
  need_number(f, number, "the file number of OPEN");
  NodeRef n = f.tree.make(K_OPEN);
  OpenView(f.tree, n).make(mode, name, number);
  return n;
}

NodeRef make_put(Front& f, NodeRef number, NodeRef position, NodeRef variable) {
  check_target(f, "PUT", variable);
  return make_transfer(f, K_PUT, number, position, variable);
}

NodeRef make_get(Front& f, NodeRef number, NodeRef position, NodeRef variable) {
  check_target(f, "GET", variable);
  return make_transfer(f, K_GET, number, position, variable);
}

// The token text is the word, one blank, the rest of the line.
NodeRef make_inline(Front& f, TextRef line) { return make_inline_text(f, K_INLINE, line, 7); }
NodeRef make_outline(Front& f, TextRef line) { return make_inline_text(f, K_OUTLINE, line, 8); }

// Device runtime calls

namespace {

// A name written where a call takes a variable, not yet looked up.
bool is_unresolved_reference(const Tree& tree, NodeRef n) {
  const bnode& t = tree[n];
  return t.kind == K_TERM && TermView(tree, n).is_name() && !TermView(tree, n).decl() &&
         !(t.flags & (F_CONSTANT | F_RESULT));
}

// Each argument is what its position takes: a single number, a string, a
// string variable the call writes into, or an INT variable whose address
// it is given. A name left out or not declared is refused.
NodeRef check_call_argument(Front& f, RuntimeCall row, int position, NodeRef arg) {
  Tree& tree = f.tree;
  char kind = call_argument(row, position);
  if (is_unresolved_reference(tree, arg)) {
    if (f.name(TermView(tree, arg).name()).empty())
      fail_node(f, arg, M_CALL_ARGUMENT_LEFT_OUT, position + 1,
                  call_info[row].word);
    arg = resolve_variable(f, arg, 0);
  }
  const bnode& a = tree[arg];
  bool variable = is_variable(tree, arg);
  const char* needs = nullptr;
  if (kind == 'n' && !is_single_number(tree, arg)) needs = "a single number";
  if (kind == 's' && !is_string(tree, arg)) needs = "a string";
  if (kind == 'w' && !(variable && is_string(tree, arg))) needs = "a string variable";
  if (kind == 'a' && !(variable && a.datatype == DT_INT && a.dim == 0)) needs = "an INT variable";
  if (needs)
    fail_node(f, arg, M_CALL_ARGUMENT, position + 1,
                call_info[row].word, needs);
  return arg;
}

}  // namespace

NodeRef make_runtime_call(Front& f, RuntimeCall row, std::initializer_list<NodeRef> args) {
  Tree& tree = f.tree;
  // The arguments in order, a list's items in its place, each checked.
  std::vector<NodeRef> checked;
  for (NodeRef a : args) {
    if (!a) continue;
    a = finish_expression(f, a);
    bool list = tree[a].kind == K_LIST;
    for (NodeRef item = list ? ListView(tree, a).items() : a; item; item = list ? tree[item].next : 0)
      checked.push_back(item);
  }
  for (size_t i = 0; i < checked.size(); i++)
    checked[i] = check_call_argument(f, row, static_cast<int>(i), checked[i]);
  NodeRef n = tree.make(call_info[row].kind);
  RuntimeCallView(tree, n).make(row, checked);
  if (call_info[row].int_value) tree[n].datatype = DT_INT;
  return n;
}

NodeRef make_music(Front& f, int operation, int foreground, NodeRef value) {
  value = finish_expression(f, value);
  if (value) need_string(f, value, "the tune of MUSIC");
  NodeRef m = f.tree.make(K_MUSIC);
  MusicView(f.tree, m).make(operation, foreground, value);
  return m;
}

NodeRef make_keyclick(Front& f, int enabled) {
  NodeRef k = f.tree.make(K_KEYCLICK);
  KeyclickView(f.tree, k).make(enabled);
  return k;
}

NodeRef make_menu(Front& f, uint32_t variable, NodeRef items) { return make_menu_node(f, variable, 0, 0, items); }

NodeRef make_menuxy(Front& f, NodeRef x, NodeRef y, uint32_t variable, NodeRef items) {
  x = finish_expression(f, x);
  y = finish_expression(f, y);
  check_position(f, x, y, "MENUXY");
  return make_menu_node(f, variable, x, y, items);
}

// Three INT variables passed by address; a BY_REF parameter is a pointer
// already, written (*name).
NodeRef make_3dget(Front& f, NodeRef room, uint32_t a, uint32_t b, uint32_t c) {
  return make_runtime_call(f, RC_D3GET, {room, make_reference(f, a), make_reference(f, b), make_reference(f, c)});
}

NodeRef make_sprite_get(Front& f, std::initializer_list<NodeRef> args) {
  for (NodeRef a : args)
    if (a != *args.begin()) check_target(f, "SPRITE_GET", a);
  return make_runtime_call(f, RC_SPRITE_GET, args);
}

}  // namespace bas2c
