// The front end: the scanner, the parser and the builders that its rule
// actions call, the block stack and name resolution. It reads the source
// once and hands on each finished piece of the program (a top-level
// statement, a declaration, a procedure) to a UnitSink.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/base.h"
#include "tree/tree.h"

namespace bas2c {

// ---------------------------------------------------------------- scanner

// Where the scanner reads its source from.
class Source {
 public:
  virtual ~Source() = default;
  // Appends up to `max` more bytes to `buf`; returns the count, 0 at the end.
  virtual size_t read(std::string& buf, size_t max) = 0;
};

// Reads a stream in blocks, or a line at a time when it is a terminal.
class StreamSource : public Source {
 public:
  explicit StreamSource(FILE* in);
  size_t read(std::string& buf, size_t max) override;

 private:
  FILE* in_;       // the stream
  bool terminal_;  // it is a terminal: read a line at a time
};

// Reads a text held in memory.
class TextSource : public Source {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  size_t read(std::string& buf, size_t max) override;

 private:
  std::string_view text_;  // the whole source
  size_t pos_ = 0;         // what has been read
};

// The token scanner. next_token returns the grammar's token code (0 at the
// end of the input) and, for text-bearing tokens other than a name, sets
// text().
class Scanner {
 public:
  // A single token may not reach this many characters.
  static constexpr size_t kMaxToken = 16383;

  // `start` is where the source begins in the whole input: a scan that
  // resumes there gives the positions of the whole input.
  Scanner(Context& ctx, Source& source, uint64_t start = 0);
  int next_token();
  // The text of the last text-bearing token, as written.
  std::string_view text() const { return text_; }
  // The last name, as written: valid until the next token is read.
  std::string_view word() const { return {buf_.data() + pos_ - lowered_size_, lowered_size_}; }
  // The interned id of the last name, lower-cased.
  uint32_t name_id();
  // At the end of the input: true when the last line has no line feed.
  bool last_line_unended() const { return eof_ && pos_ >= buf_.size() && !bol_; }
  // Where the last token began, and its length on its line.
  Position token_position() const;
  // Where the last double quote without a closing one on its line stood
  // (line 0: none yet).
  Position unclosed_quote() const { return unclosed_quote_; }

 private:
  size_t known_end() const;
  void refill();
  bool ensure_line();
  void check_length(size_t length);
  void advance(size_t count);
  void keep_text(size_t count);
  size_t word_run(size_t from) const;
  int scan_word();
  int scan_number();
  int scan_to_line_end(size_t from, int token);
  int scan_string();
  int scan_char_literal();
  int scan_line_marker();
  int scan_blanks();
  void note_skipped(unsigned char c);

  Context& ctx_;          // the line counter and the file name of messages
  Source& source_;        // where the text comes from
  std::string buf_;       // the text read and not yet dropped
  size_t pos_ = 0;        // the next byte to scan
  size_t limit_ = 0;      // the end of the current line in buf_ (after its line feed)
  size_t safe_ = 0;       // a token may begin before here without reading more
  size_t searched_ = 0;   // buf_ holds no line feed between pos_ and here
  bool eof_ = false;      // the source is used up
  bool held_cr_ = false;  // the last byte read is a carriage return, held back
  bool bol_ = true;       // at the beginning of a line
  std::string text_;      // the last text-bearing token's text
  char lowered_[kMaxToken];  // the last word, lower-cased, for name_id
  size_t lowered_size_ = 0;  // its size
  uint64_t consumed_ = 0;    // bytes dropped from the front of buf_: where buf_ begins in the input
  uint64_t line_start_ = 0;  // where the current line begins in the input
  Position token_;           // where the token being scanned begins
  uint64_t token_start_ = 0; // ... in the input
  Position unclosed_quote_;  // the last double quote without a closing one
  int skip_warnings_ = 0;    // warnings given about skipped characters
};

// The keyword token of a lower-case word, or 0; the word of a keyword
// token, or "".
int keyword_token(std::string_view lower_word);
std::string_view keyword_word(int token);

// Text operations on token texts.
char* lower_name(char* text);
char* upper_name(char* text);
void apply_line_marker(Context& ctx, std::string_view filename, std::string_view lineno);
// The C form of a string literal: every backslash doubled, unless the C
// strings option is set.
std::string prepare_string_literal(const Options& opt, std::string_view text);

// ---------------------------------------------------------------- front state

// What the front end hands on as it reads the program. `held` says that the
// piece calls a procedure whose definition has not been read yet: its C text
// is written after the whole program has been read.
class UnitSink {
 public:
  virtual ~UnitSink() = default;
  // A top-level statement or block, for main.
  virtual void statement(NodeRef root, bool held) = 0;
  // A program-level declaration: a DIM of a global (its declaration, and
  // its allocation at its place in main), a TYPE or an OUTLINE line.
  virtual void declaration(NodeRef root, bool held) = 0;
  // A procedure, at its END.
  virtual void procedure(NodeRef root, bool held) = 0;
};

// Told of each token as the parser reads it: the grammar's token code,
// the name's id for a name (else 0), and where the token begins.
class TokenListener {
 public:
  virtual ~TokenListener() = default;
  virtual void token(int token, uint32_t name, Position at) = 0;
};

// One open block.
struct Block {
  NodeRef node;   // the block's node; 0 for the program
  Kind kind;      // K_PROGRAM, K_FUNCTION, K_TYPE, K_IF, K_THEN, K_ELSEIF, K_ELSE, K_FOR or K_WHILE
  Kind loop;      // K_FOR or K_WHILE: the innermost loop open within the procedure; else KIND_COUNT
  NodeRef last;   // the node's last child, where the next one goes
};

// What a reference needs of a declaration: enough to type the reference
// without reading the declaration itself.
struct Shape {
  uint8_t datatype;  // the declared datatype
  int8_t dim;        // its dimensions
  bool by_ref;       // a BYREF parameter
};

// What a name stands for at the current point of the source, by scope:
// the note the name index keeps about each name. Each slot holds the first
// declaration of the name there, 0 for none.
struct Symbol {
  uint32_t global;        // a variable of the program
  uint32_t local;         // a variable of the open procedure
  uint32_t param;         // a parameter of the open procedure
  uint32_t procedure;     // a procedure (defined, open or a placeholder)
  uint32_t type;          // a TYPE closed at program level
  Shape global_shape;     // the shape of `global`
  Shape local_shape;      // the shape of `local`
  Shape param_shape;      // the shape of `param`
  bool used_as_global;    // the open procedure used the global of this name
};

// A place in the source that a check made later reports: a GOTO whose
// label may come after it, a call of a procedure defined after it.
struct Pending {
  uint32_t name;      // the label, or the procedure called
  NodeRef node;       // a call: its node, with its arguments (kept until the program's end)
  std::string file;   // where it was written, as messages show it
  int line;
  Position where;     // ... and its first token
};

// The state of the front end for one translation.
struct Front {
  // The scanner is left out only by tests that build the tree by hand.
  Front(Context& c, Tree& t, Program& p, UnitSink& s, Scanner* tokens = nullptr)
      : ctx(c), tree(t), program(p), sink(s), scanner(tokens) {}

  Context& ctx;                     // the run's shared state
  Tree& tree;                       // the nodes being built
  Program& program;                 // the declarations
  UnitSink& sink;                   // where finished pieces go
  Scanner* scanner;                 // the token source (none when the tree is built by hand)
  TokenListener* listener = nullptr;  // told of every token read, or none
  std::vector<Block> blocks;        // the open blocks; entry 0 is the program
  KeyedTable members;               // TYPE members, by TYPE << 32 | name
  std::vector<uint32_t> reserved;   // the ids of the names C reserves (found on first use)
  std::vector<uint32_t> c_text_names;  // the ids of the names the C text uses itself
  uint32_t procedure = 0;           // the open procedure, or 0
  NodeRef procedure_node = 0;       // its node
  std::vector<uint32_t> touched;    // names whose local, param or used slots the open procedure set
  std::vector<uint32_t> locals;     // the open procedure's local variables, in order
  bool statement_pushed = false;    // the statement being read opened a block
  bool statement_closed = false;    // it ended a procedure or a TYPE
  bool unit_held = false;           // the piece being read calls a procedure not yet defined
  uint32_t unit_nodes = 0;          // where that piece began in the unit store
  uint32_t unit_texts = 0;          // ... and among its texts
  // finish_expression's work lists, kept from one expression to the next
  // so that regrouping allocates nothing.
  struct Regrouping {
    std::vector<NodeRef> items;      // operands and operators in source order
    struct Visit {
      NodeRef node;  // a node still to visit
      bool between;  // its operator's own turn, its left operand done
    };
    std::vector<Visit> walk;         // the walk's visits still to make, the next last
    std::vector<NodeRef> operands;   // values waiting for their operator
    std::vector<NodeRef> operators;  // operators waiting for their right operand
  } regrouping;
  int previous_token = 0;           // the token read before the last one
  int last_token = 0;               // the last token read
  uint32_t line_head = 0;           // the name the line of the last token begins with, or 0
  int line_head_token = 0;          // the token that line begins with
  uint32_t line_of_last_token = 0;  // the line of the last token
  KeyedTable labels;                // labels defined, by procedure (0: the main program) << 32 | name
  std::vector<Pending> main_jumps;  // GOTOs of the main program, checked at its end
  std::vector<Pending> procedure_jumps;  // GOTOs of the open procedure, checked at its END
  std::vector<std::vector<Pending>> early_calls;  // calls of procedures not yet defined, by procedure

  int level() const { return static_cast<int>(blocks.size()) - 1; }
  Symbol& symbol(uint32_t name);
  std::string_view name(uint32_t id) const { return {ctx.names.text(id), ctx.names.size(id)}; }
  const char* file() const { return ctx.file_name.c_str(); }
};

// Runs the parser over the whole input; errors end it by a Failure.
void parse(Front& front);

// A syntax error, as the parser sees it.
struct SyntaxError {
  int token;                  // the token at fault (0: the end of the input)
  int previous;               // the token before it
  Position where;             // where it begins
  std::vector<int> expected;  // the tokens that could stand there; empty: too many to list
};
// The words and notes for people of a syntax error's failure.
void explain_syntax_error(Front& f, const SyntaxError& e, Failure& failure);
// Ends the translation: a block is still open at the end of the input.
[[noreturn]] void fail_unclosed(Front& f);
// A token as people read it: THEN, ',' , a name, the end of the line.
std::string token_for_people(int token);
// Where the language reference explains a habit of other BASICs, as the
// end of a note.
std::string reference(const char* anchor);
// The grammar's terminals: how many, the name a parse error gives each
// (by symbol number, in the grammar's order), and the token code of each.
int terminal_count();
std::string_view terminal_name(int symbol);
int terminal_token(int symbol);
// Ends the translation with a message (base/messages.def): about the
// construct being read (its first token), about a node of it, or about the
// place where a check that waited was written.
[[noreturn]] void fail(Front& f, Message m, ...);
[[noreturn]] void fail_node(Front& f, NodeRef at, Message m, ...);
[[noreturn]] void fail_at(Front& f, const Pending& at, Message m, ...);

// ---------------------------------------------------------------- blocks

void start_program(Front& f);
void push_block(Front& f, NodeRef node, Kind kind);
// Takes the top block off after checking its kind; returns its node.
NodeRef pop_block(Front& f, Kind kind1, Kind kind2 = KIND_COUNT, Kind kind3 = KIND_COUNT);
// Closing statements of FUNCTION/SUB, TYPE, FOR and WHILE: the block taken
// off the stack is the statement's value.
NodeRef end_block(Front& f, Kind kind);
// Rule 2: appends a statement's node to the block on top.
void place_statement(Front& f, NodeRef node);
// Appends a node to the block on top.
void append_to_block(Front& f, NodeRef node);
// Refuses a statement while a TYPE is the innermost open block.
void check_type_content(Front& f);
// The innermost loop open within the current procedure: K_FOR, K_WHILE or KIND_COUNT.
Kind innermost_loop(const Front& f);

// ---------------------------------------------------------------- names

// The lookups; each returns an index, 0 for none.
uint32_t find_procedure(Front& f, uint32_t name);
uint32_t find_local(Front& f, uint32_t name);
uint32_t find_open_procedure(Front& f, uint32_t name);
uint32_t find_param(Front& f, uint32_t name);
uint32_t find_global(Front& f, uint32_t name);
uint32_t find_type(Front& f, uint32_t name);
uint32_t find_member(Front& f, uint32_t type, uint32_t name);

// Binds a reference term; returns the term or a call.
NodeRef resolve_variable(Front& f, NodeRef ref, NodeRef subscript);
// A fresh reference term for a name.
NodeRef make_reference(Front& f, uint32_t name);
// In a member chain (a.b[i].c): a name with its subscript, and a member
// added to the reference before it; the chain is resolved as a whole.
NodeRef make_subscripted_reference(Front& f, uint32_t name, NodeRef subscript);
NodeRef add_member_reference(Front& f, NodeRef owner, NodeRef member);
// Each subscript written on a name is a single number.
void check_subscripts(Front& f, NodeRef subscript, uint32_t name);
// Inside a procedure: the name was bound to a global.
void note_global_use(Front& f, uint32_t name);
// Refuses a declared name that C reserves.
void check_declared_name(Front& f, uint32_t name);
// The BY_REF parameter that a name, never looked up itself, stands for
// (a result variable or a local of that name comes first), or 0.
uint32_t by_ref_param_named(Front& f, uint32_t name);
// Refuses a call as the target of a statement that stores into it.
void check_target(Front& f, const char* statement, NodeRef target);
// Registers declarations as they are attached.
void add_global(Front& f, uint32_t name, uint32_t variable);
void add_member(Front& f, uint32_t type, uint32_t name, uint32_t variable);
void add_local(Front& f, uint32_t name, uint32_t variable);

// ---------------------------------------------------------------- builders

// Lists and statements.
NodeRef append_to_list(Front& f, NodeRef left, NodeRef right);
NodeRef wrap_statement(Front& f, NodeRef node);

// Expressions.
NodeRef make_term(Front& f, TextRef text, int datatype, int constant, int dim);
NodeRef make_literal(Front& f, TextRef text, int datatype);
NodeRef make_string_literal(Front& f, std::string_view text);
NodeRef make_constant(Front& f, std::string_view text);  // named constants: int, constant 1
// "#NAME": a constant of the runtime, written as it stands.
NodeRef make_runtime_constant(Front& f, uint32_t name);
// A string value: a char array of one open dimension (also in parentheses).
bool is_string(const Tree& tree, NodeRef n);
// A value that is one number: a char, int, long or DOUBLE that is not an
// array. (An operator on strings counts: it is refused when it is written.)
bool is_single_number(const Tree& tree, NodeRef n);
// Where a value stands in a statement, as a message names it ("the
// condition of IF", "a subscript of V"): a pattern with at most one %s and
// one %d, put together only when a message needs it.
struct Place {
  Place(const char* p, const char* w = "", int n = 0) : pattern(p), word(w), number(n) {}
  std::string text() const;
  const char* pattern;  // the words, with %s for `word` before %d for `number`
  const char* word;     // a keyword or a name
  int number;           // a position in a list
};
// Refuse a value that is not what its place in a statement takes.
void need_number(Front& f, NodeRef n, const Place& place);
void need_string(Front& f, NodeRef n, const Place& place);
void need_string_variable(Front& f, NodeRef n, const Place& place);
// A variable, an element or a member: a reference bound to a declaration.
bool is_variable(const Tree& tree, NodeRef n);
NodeRef make_operator(Front& f, NodeRef left, int op, NodeRef right);
// A whole expression, its operators grouped as C groups them and typed;
// every builder that takes an expression from the grammar passes it here.
NodeRef finish_expression(Front& f, NodeRef root);
NodeRef make_math(Front& f, MathFunction function, NodeRef arg1, NodeRef arg2);
// The datatype of an operator node over its operands; -1 for an unknown code.
int operator_datatype(const Tree& tree, int op, NodeRef left, NodeRef right);

// Declarations and procedures.
struct ParamRange {
  uint32_t first;  // the first parameter's index
  uint32_t count;  // how many
};
void declare_variable(Front& f, uint32_t name, int datatype, NodeRef subscript, uint32_t type_name);
NodeRef make_type(Front& f, uint32_t name);
NodeRef end_type(Front& f);
void declare_member(Front& f, uint32_t name, NodeRef subscript, int datatype, uint32_t type_name);
void define_procedure(Front& f, uint32_t name, ParamRange params, int datatype);
// The last part of a definition: makes the procedure the open one, its
// block open, then its parameters seen.
void open_procedure(Front& f, uint32_t procedure);
NodeRef end_procedure(Front& f);
// The last part of END FUNCTION / END SUB, after the block is closed and
// the labels checked: the procedure is defined and its names seen no more.
void close_procedure(Front& f, NodeRef node);
uint32_t make_param(Front& f, uint32_t name, int datatype, int dim, int by_ref);
NodeRef make_call(Front& f, uint32_t name, NodeRef args);
// A call of a known procedure (defined, open or placeholder).
NodeRef make_call_of(Front& f, uint32_t procedure, NodeRef args);
NodeRef make_exit_function(Front& f);
// The checks that wait for the end of a procedure or of the program: the
// labels of their GOTOs.
void check_procedure_jumps(Front& f);
void finish_program(Front& f);

// Control flow.
void make_block_if(Front& f, NodeRef cond);
NodeRef make_line_if(Front& f, NodeRef cond, NodeRef inner);
void make_elseif(Front& f, NodeRef cond);
void make_else(Front& f);
NodeRef end_if(Front& f);
void make_for(Front& f, uint32_t name, NodeRef start, NodeRef limit, NodeRef step);
void make_while(Front& f, NodeRef cond);
NodeRef make_exit_for(Front& f);
NodeRef make_exit_while(Front& f);
NodeRef make_exit_program(Front& f);
NodeRef make_goto(Front& f, uint32_t name);
NodeRef make_label(Front& f, uint32_t name);
NodeRef make_on_goto(Front& f, NodeRef selector, NodeRef targets);
NodeRef make_on_gosub(Front& f, NodeRef selector, NodeRef targets);

// Text output and input.
NodeRef make_print(Front& f, NodeRef items);
NodeRef make_printno(Front& f, NodeRef file, NodeRef items);
NodeRef make_printxy(Front& f, NodeRef x, NodeRef y, NodeRef items);
NodeRef make_sprint(Front& f, NodeRef target, NodeRef items);
NodeRef make_input(Front& f, NodeRef prompt, NodeRef target);
NodeRef make_inputxy(Front& f, NodeRef x, NodeRef y, NodeRef prompt, NodeRef target);

// Files, strings and inline C.
NodeRef make_open(Front& f, NodeRef name, int mode, NodeRef number);
NodeRef make_put(Front& f, NodeRef number, NodeRef position, NodeRef variable);
NodeRef make_get(Front& f, NodeRef number, NodeRef position, NodeRef variable);
NodeRef make_inline(Front& f, TextRef line);
NodeRef make_outline(Front& f, TextRef line);

// Device runtime calls: one row of the call table, and the constructs with
// a shape of their own.
NodeRef make_runtime_call(Front& f, RuntimeCall row, std::initializer_list<NodeRef> args);
NodeRef make_music(Front& f, int operation, int foreground, NodeRef value);
NodeRef make_keyclick(Front& f, int enabled);
NodeRef make_menu(Front& f, uint32_t variable, NodeRef items);
NodeRef make_menuxy(Front& f, NodeRef x, NodeRef y, uint32_t variable, NodeRef items);
NodeRef make_3dget(Front& f, NodeRef room, uint32_t a, uint32_t b, uint32_t c);
NodeRef make_sprite_get(Front& f, std::initializer_list<NodeRef> args);

}  // namespace bas2c
