// The base layer: what every stage of a translation uses and that uses none
// of them. Errors, texts, the arena, output buffers, interned names, keyed
// tables, the OPTION settings and the per-run context.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bas2c {

// The translator's version, as the banner and the C text show it.
constexpr const char* kVersionText = "5b";

// ---------------------------------------------------------------- errors

// Where something stands in the source: the file (an index into
// Context::files), the line and the column (from 1, in bytes), how many
// bytes its first token takes, and where it is in the input itself (line
// markers name another file, but the text is the input's).
struct Position {
  uint32_t file = 0;    // index into Context::files
  uint32_t line = 0;    // 0: not known
  uint32_t column = 0;  // 0: not known
  uint32_t length = 0;  // of the first token, in bytes on its line
  uint64_t offset = 0;  // of the first token, in bytes of the input
};

// A remark for people on standard error, about a place in the source.
struct Note {
  Position where;    // line 0: no place
  std::string text;  // in words
};

// An error that ends the translation. The command line writes `message`
// to standard output, or to standard error when `to_stderr` is set, and
// exits with `status`; for people it then writes on standard error where
// the fault is, what is wrong in words, and the notes.
struct Failure {
  int status;                  // the exit status: 1 or 2
  std::string message;         // the whole message, line ends included
  bool to_stderr = false;      // scanner failures go to standard error
  std::string note = {};       // a line for standard error, after the message
  Position where = {};         // the token at fault; line 0: none
  std::string words = {};      // what is wrong, in words
  std::vector<Note> notes = {};  // what helps, each at its place
};

// The messages that end a translation, by name (base/messages.def).
enum Message : uint16_t {
#define MESSAGE(name, form, text) M_##name,
#define WORDS(name, words)
#include "base/messages.def"
#undef WORDS
#undef MESSAGE
  MESSAGE_COUNT
};
// A message with its form around its text, the text formatted with `args`;
// `file` and `line` say where (as messages show it), `level` the open
// blocks for a parse error.
std::string message_text(Message m, const char* file, int line, int level, va_list args);
std::string message_text(Message m, const char* file, int line, ...);
// Ends the translation with the message: status 2 on standard error for
// the scanner's and the input's, else status 1 on standard output. `where`
// is the token at fault; the message's text is also its words.
[[noreturn]] void fail_with(Message m, const char* file, int line, int level, Position where, va_list args);
// The same failure, to be thrown by the caller.
Failure failure_of(Message m, const char* file, int line, int level, Position where, va_list args);

std::string format_text(const char* format, va_list args);
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));


// ---------------------------------------------------------------- memory

// Large blocks (the arenas' blocks, the buffers' chunks, the name records)
// are taken from and given back to the thread's pool, which keeps a few
// given back for the next translation on the thread: a process that
// translates again and again (the tests, the fuzzer) does not have the
// system map and unmap them each time. A block is aligned for any record;
// a kept block is poisoned for AddressSanitizer until it is taken again.
void* take_block(size_t size);
void give_back_block(void* block, size_t size) noexcept;

// Gives a block of `size` bytes back to the pool.
template <class T>
struct BlockReturn {
  size_t size;  // the block's size in bytes, as taken
  void operator()(T* block) const noexcept { give_back_block(block, size); }
};
// A block holding `count` plain records of type T, given back when it goes.
template <class T>
using MemoryBlock = std::unique_ptr<T[], BlockReturn<T>>;
template <class T>
MemoryBlock<T> make_memory_block(size_t count) {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(alignof(T) <= 64, "take_block aligns to 64 bytes");
  return MemoryBlock<T>(static_cast<T*>(take_block(count * sizeof(T))), BlockReturn<T>{count * sizeof(T)});
}

// A bump allocator for texts and records that live as long as the run;
// everything is released at once when the arena goes.
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* allocate(size_t size, size_t align = alignof(std::max_align_t));
  // A NUL-terminated copy of the text.
  const char* copy(std::string_view text);
  size_t bytes_used() const { return used_; }

 private:
  std::vector<MemoryBlock<char>> blocks_;  // every block taken
  size_t next_size_ = 0;                   // size of the next block
  char* cur_ = nullptr;                    // free space of the last block
  size_t left_ = 0;                        // bytes free there
  size_t used_ = 0;                        // bytes handed out
};

// A growing text buffer: the C text of one section of the output, or of a
// piece of one. It grows by chunks, so nothing written is ever moved.
class Buffer {
 public:
  void put(std::string_view s) {
    size_t in = size_ % kChunk;
    if (in && in + s.size() <= kChunk) {  // within the last chunk
      memcpy(chunks_.back().get() + in, s.data(), s.size());
      size_ += s.size();
    } else {
      put_across(s);
    }
  }
  void put(char c) { put(std::string_view(&c, 1)); }
  void putf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  char last() const { return size_ ? chunks_[(size_ - 1) / kChunk][(size_ - 1) % kChunk] : '\0'; }
  size_t size() const { return size_; }
  // Calls `f` with the pieces of the text from `begin` to `end`, in order.
  template <class F>
  void each_piece(size_t begin, size_t end, F f) const {
    while (begin < end) {
      size_t in = begin % kChunk, n = std::min(end - begin, kChunk - in);
      f(std::string_view(chunks_[begin / kChunk].get() + in, n));
      begin += n;
    }
  }
  // The whole text.
  std::string text() const;

 private:
  void put_across(std::string_view s);
  static constexpr size_t kChunk = size_t(1) << 20;
  std::vector<MemoryBlock<char>> chunks_;  // full but for the last
  size_t size_ = 0;                        // bytes written
};

// ---------------------------------------------------------------- names

// A 64-bit hash of bytes under a key drawn at random once per run (SipHash),
// so that no source can choose names that collide in a table. Nothing
// iterates a table in hash order, so the C text does not depend on the key.
uint64_t keyed_hash(const void* data, size_t size);

// Interned names: one id per distinct spelling, from 1 in order of first
// appearance; 0 is no name. The texts live as long as the run.
//
// Each name has a record of one cache line: its text when short, and a note
// that a later stage keeps about the name (what it stands for). Reading the
// text or the note of a name just looked up costs no further miss.
class Interner {
 public:
  Interner();
  // The id of the spelling, made on first sight.
  uint32_t intern(std::string_view name);
  // The id if the spelling is known, else 0.
  uint32_t find(std::string_view name) const;
  const char* text(uint32_t id) const { return record(id).text; }
  uint32_t size(uint32_t id) const { return record(id).size; }
  // One more than the largest id.
  uint32_t count() const { return count_; }
  // Slots visited by all lookups so far.
  size_t probes() const { return probes_; }

  // The note kept about a name: a plain record of at most kNoteSize bytes,
  // all zero until set. Every note must be of the same type.
  static constexpr size_t kNoteSize = 32;
  template <class T>
  T& note(uint32_t id) {
    static_assert(sizeof(T) <= kNoteSize && alignof(T) <= 8 && std::is_trivially_copyable_v<T>);
    return *std::launder(reinterpret_cast<T*>(record(id).note));
  }

 private:
  static constexpr size_t kInline = 16;
  struct alignas(64) Record {
    const char* text;               // NUL-terminated: `inline_text`, or in the arena when longer
    uint32_t size;                  // bytes, without the NUL
    uint32_t hash;                  // the low half of the keyed hash: where its slot is
    char inline_text[kInline];      // the text of a name shorter than kInline
    alignas(8) std::byte note[kNoteSize];  // see note()
  };
  static constexpr uint32_t kChunk = 2048;  // records per chunk; records never move
  Record& record(uint32_t id) { return chunks_[id / kChunk][id % kChunk]; }
  const Record& record(uint32_t id) const { return chunks_[id / kChunk][id % kChunk]; }
  void add_record(std::string_view text, uint64_t hash);

  // A slot of the index: the high half of the name's hash and its id, so
  // that a lookup reads its record only when the hashes agree.
  struct Slot {
    uint32_t tag = 0;  // the high half of the keyed hash
    uint32_t id = 0;   // the name's id; 0 while the slot is free
  };
  size_t lookup(std::string_view name, uint64_t hash) const;  // the slot: the name's or a free one
  void grow();

  Arena arena_;                              // the texts of long names
  std::vector<MemoryBlock<Record>> chunks_;  // the records by id; id 0 is the empty name
  uint32_t count_ = 0;                       // records made
  std::vector<Slot> slots_;                  // open addressing, at most half full
  mutable size_t probes_ = 0;               // slots visited by lookups
};

// A table from 64-bit keys (made of ids) to 32-bit values, hashed with the
// run's key: the first value set for a key stays.
class KeyedTable {
 public:
  uint32_t find(uint64_t key) const;  // 0 when absent
  void add(uint64_t key, uint32_t value);

 private:
  struct Slot {
    uint64_t key = 0;    // never 0 for a used slot: keys are made non-zero
    uint32_t value = 0;  // the value
  };
  void grow();
  std::vector<Slot> slots_;  // open addressing, at most half full
  size_t used_ = 0;          // slots in use
};

// ---------------------------------------------------------------- context

// The OPTION settings, with their initial values.
struct Options {
  int c_strings = 0;   // OPTION C_STRINGS: string literals as they stand
  int c_coords = 0;    // OPTION C_COORDS
  int sprites = 32;    // OPTION SPRITES n
  int d3sprites = 8;   // OPTION 3DSPRITES n
  int d3rooms = 8;     // OPTION 3DROOMS n
  int show = 1;        // OPTION SHOW ON/OFF
  int escape = 1;      // OPTION ESCAPE ON/OFF: the escape check in loops
  int help = 1;        // OPTION HELP ON/OFF
  int multitask = 1;   // OPTION MULTITASK ON/OFF
};

// The state of one translation that every stage shares.
struct Context {
  std::string program_name;  // the input's name, as the header comment shows it
  std::string file_name;  // shown in messages; line markers replace it
  int line = 1;           // the scanner's line counter
  std::vector<std::string> files{""};  // the files positions name: standard input (""), the input, line markers'
  std::map<std::string, uint32_t> file_ids{{"", 0}};  // the index of each name in files
  uint32_t file = 0;      // the index of file_name in files

  // Makes `name` the file that messages and positions name.
  void enter_file(std::string name);
  Options opt;            // the OPTION settings read so far
  int onmessage = 0;      // a procedure named onmessage is defined
  Arena arena;            // texts and records that live as long as the run
  Interner names;         // the interned spellings of names
  std::string diag;       // diagnostic text written before an error (dump)
  std::vector<Note> warnings;  // remarks for people on standard error, in source order
  int dump_depth = 0;     // the current depth of a dump
  time_t fixed_time = 0;  // when set, the date of the header comment
  bool line_directives = false;  // "#line N \"FILE\"" before the C of each statement
};

}  // namespace bas2c
