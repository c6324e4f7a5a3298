// The state of one translation, the output writer, the node arena and the
// diagnostic forms. Nothing here is global: one Context is one run.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tree/tree.h"

namespace bas2c {

class Scanner;
struct bprogram;

// An error that ends the translation. The command line writes `message` to
// standard output (or standard error) and exits with `status`.
struct Failure {
  int status;
  std::string message;
  bool to_stderr = false;
  std::string note = {};  // a hint for standard error, written after the message
};

// Bump allocator for nodes and texts; everything is released at once when
// the translation ends.
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* allocate(size_t size, size_t align = alignof(std::max_align_t));

  template <class T, class... A>
  T* make(A&&... args) {
    return new (allocate(sizeof(T), alignof(T))) T(static_cast<A&&>(args)...);
  }

  // A NUL-terminated copy of the text.
  char* copy(std::string_view text);

  size_t bytes_used() const { return used_; }

 private:
  struct Free {
    void operator()(char* p) const { free(p); }
  };
  static char* new_block(size_t size);
  std::vector<std::unique_ptr<char, Free>> blocks_;
  size_t next_block_ = 0;
  char* cur_ = nullptr;
  size_t left_ = 0;
  size_t used_ = 0;
};

// Buffered writer of the C text: to a FILE or to a string.
class Writer {
 public:
  explicit Writer(FILE* file) : file_(file) { buf_.reserve(kSize); }
  explicit Writer(std::string* text) : text_(text) { buf_.reserve(kSize); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { flush(); }

  void put(std::string_view s) {
    if (s.empty()) return;
    last_ = s.back();
    buf_.append(s.data(), s.size());
    if (buf_.size() >= kSize) flush();
  }
  void put(char c) {
    last_ = c;
    buf_.push_back(c);
    if (buf_.size() >= kSize) flush();
  }
  void put_int(long value);
  // The last character written, or NUL.
  char last() const { return last_; }
  void putf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void flush();
  // True when writing to the file failed.
  bool failed() const { return failed_; }

 private:
  static constexpr size_t kSize = 1 << 16;
  std::string buf_;
  FILE* file_ = nullptr;
  std::string* text_ = nullptr;
  bool failed_ = false;
  char last_ = 0;
};

// The OPTION settings.
struct Options {
  int c_strings = 0;
  int c_coords = 0;
  int sprites = 32;
  int d3sprites = 8;
  int d3rooms = 8;
  int show = 1;
  int escape = 1;
  int help = 1;
  int multitask = 1;
};

// Declarations by name, in an open-addressing table: the first one added
// for a name wins. Names are texts of the arena, so the table keeps only
// pointers to them.
class NameIndex {
 public:
  bnode* find(std::string_view name) const;
  void add(std::string_view name, bnode* node);
  // Forgets the name if it stands for `node`.
  void remove(std::string_view name, const bnode* node);
  // Slots visited by all lookups so far.
  size_t probes() const { return probes_; }

 private:
  static constexpr size_t kInline = 16;
  struct Slot {
    uint64_t hash = 0;
    const char* key = nullptr;  // null: never used
    bnode* node = nullptr;      // null with a key: removed
    uint32_t size = 0;
    char head[kInline] = {};    // the key's first bytes, compared without a trip to the key
  };
  static bool same_key(const Slot& s, std::string_view name);
  const Slot* lookup(std::string_view name, uint64_t hash) const;
  void grow();

  std::vector<Slot> slots_;
  size_t used_ = 0;
  mutable size_t probes_ = 0;
};

// The blocks open at the current point of the source; entry 0 is the
// program. Each entry also keeps the kind of the innermost loop (FOR or
// WHILE) open at or below it within its procedure, or 0, so that EXIT FOR
// and EXIT WHILE check their loop in constant time.
class BlockStack {
 public:
  void push(bnode* node) {
    int loop = 0;
    if (node->kind == K_FOR || node->kind == K_WHILE)
      loop = node->kind;
    else if (node->kind != K_FUNCTION && node->kind != K_PROGRAM && !entries_.empty())
      loop = entries_.back().loop;  // IF and its branches, TYPE
    entries_.push_back({node, loop});
  }
  void pop() { entries_.pop_back(); }
  bnode* top() const { return entries_.back().node; }
  bnode* bottom() const { return entries_.front().node; }
  bnode* at(int i) const { return entries_[static_cast<size_t>(i)].node; }
  // The index of the top entry: the number of open blocks.
  int level() const { return static_cast<int>(entries_.size()) - 1; }
  // K_FOR, K_WHILE, or 0 when no loop is open in the current procedure.
  int innermost_loop() const { return entries_.back().loop; }

 private:
  struct Entry {
    bnode* node;
    int loop;
  };
  std::vector<Entry> entries_;
};

struct Context {
  Arena arena;

  // Diagnostics.
  std::string file_name;  // shown in messages; line markers replace it
  int line = 1;           // the scanner's line counter
  std::string diag;       // diagnostic text written before an error (dump)

  Options opt;
  int onmessage = 0;  // a procedure named onmessage is defined

  // Block stack: entry 0 is the program node.
  BlockStack blocks;
  int level() const { return blocks.level(); }
  bprogram* program = nullptr;

  // Set when a statement pushed a block, or took a procedure or TYPE off
  // the stack; the statement rule clears them.
  bool statement_pushed = false;
  bool statement_closed = false;

  // Calls built while their callee was a placeholder, typed again after
  // the parse.
  std::vector<bfunccall*> early_calls;

  // Name indexes of the program's children and of the open procedures.
  NameIndex globals, types, procedures;
  std::vector<bfunction*> open_procedures;
  std::deque<NameIndex> scopes;

  Scanner* scanner = nullptr;
  Writer* out = nullptr;

  int for_depth = 0;
  int dump_depth = 0;
  time_t fixed_time = 0;  // when set, used instead of the clock

  template <class T, class... A>
  T* make(A&&... args) { return arena.make<T>(static_cast<A&&>(args)...); }
  const char* copy(std::string_view text) { return arena.copy(text); }
  NameIndex* new_index() { return &scopes.emplace_back(); }
};

// A formatted message and a line end on standard output; exit status 1.
[[noreturn]] void fatal_error(Context& ctx, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// "%s(%d): (level=%d) ERROR - %s\n"; exit status 1.
[[noreturn]] void parse_error(Context& ctx, const char* message);
std::string parse_error_text(Context& ctx, const char* message);
// Text written as it stands to standard output; exit status 1.
[[noreturn]] void fail_with_text(std::string text);
// A scanner failure: one line on standard error, exit status 2.
[[noreturn]] void scanner_failure(const char* message);

std::string format_text(const char* format, va_list args);
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bas2c
