// The front end: scanner, parser, block stack and name resolution.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "driver/context.h"

namespace bas2c {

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
  FILE* in_;
  bool terminal_;
};

// Reads a text held in memory.
class TextSource : public Source {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  size_t read(std::string& buf, size_t max) override;

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// The token scanner. next_token returns the grammar's token code (0 at the
// end of the input) and, for text-bearing tokens, sets `text`.
class Scanner {
 public:
  // A single token may not reach this many characters.
  static constexpr size_t kMaxToken = 16383;

  Scanner(Context& ctx, Source& source) : ctx_(ctx), source_(source) {}
  int next_token();
  std::string_view text() const { return text_; }
  // At the end of the input, true when the last line has no line feed.
  bool last_line_unended() const { return eof_ && pos_ >= buf_.size() && !bol_; }

 private:
  int peek(size_t offset);  // byte at pos_+offset, or -1 at the end
  void check_length(size_t length);
  void take(size_t count, bool keep_text);
  int scan_word();
  int scan_number();
  int scan_to_line_end(size_t from, int token);
  int scan_string();
  int scan_char_literal();
  int scan_line_marker();
  int scan_blanks();
  void refill();

  Context& ctx_;
  Source& source_;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false;
  bool bol_ = true;
  std::string text_;
};

// Runs the parser over the whole input; errors end it by a Failure.
void parse(Context& ctx);

// Text operations on token texts.
char* lower_name(char* text);
char* upper_name(char* text);
void apply_line_marker(Context& ctx, const char* filename, const char* lineno);
const char* prepare_string_literal(Context& ctx, const char* text);

// Block stack.
void push_block(Context& ctx, bnode* node);
bnode* pop_block(Context& ctx, int kind1, int kind2 = -1, int kind3 = -1);
// Closing statements of FUNCTION/SUB, TYPE, FOR and WHILE: the block taken
// off the stack is the statement's value.
bnode* end_block(Context& ctx, int kind);
// Rule 2: appends a statement's node to the block on top.
void place_statement(Context& ctx, bnode* node);
// Refuses a statement while a TYPE is the innermost open block.
void check_type_content(Context& ctx);
// Where a declaration goes: the innermost open procedure, or the program.
bnode* declaration_scope(Context& ctx);

// Lookups.
bfunction* find_procedure(Context& ctx, std::string_view name);
bdim* find_local(Context& ctx, std::string_view name);
bfunction* find_open_procedure(Context& ctx, std::string_view name);
bparam* find_param(Context& ctx, std::string_view name);
bdim* find_global(Context& ctx, std::string_view name);
btype* find_type(Context& ctx, std::string_view name);
bdim* find_member(btype* type, std::string_view name);
bfunction* innermost_procedure(Context& ctx);

// Inside a procedure: the name was bound to the global `global`.
void note_global_use(Context& ctx, const char* name, bdim* global);
// The innermost open procedure used the name bound to a global.
bool used_as_global(Context& ctx, std::string_view name);
// Refuses a declared name that C reserves.
void check_declared_name(Context& ctx, const char* name);

// The BY_REF parameter that a name, never looked up itself, stands for
// (the result variables and locals of that name come first), or null.
bparam* by_ref_param_named(Context& ctx, std::string_view name);
// Refuses a call as the target of a statement that stores into it.
void check_target(Context& ctx, const char* statement, bnode* target);

// Binds a reference term; returns the term or a wrapped call.
bnode* resolve_variable(Context& ctx, bterm* ref, bnode* subscript);
// A fresh reference term for a lower-cased name.
bterm* make_reference(Context& ctx, const char* name);

}  // namespace bas2c
