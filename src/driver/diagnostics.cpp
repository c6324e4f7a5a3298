// Diagnostic forms, the node arena and the output writer.
#include <sodium.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "driver/context.h"

namespace bas2c {

// Formats into a 512-byte stack buffer first; a longer result is measured by that pass and
// formatted again into a string of its exact size, and an encoding error gives an empty string.
std::string format_text(const char* format, va_list args) {
  va_list copy;
  // vsnprintf uses up the list it reads, so the first pass reads a copy and the second the
  // caller's list.
  va_copy(copy, args);
  char small[512];
  int n = vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
  // Room for the NUL vsnprintf writes: a 600-character result takes 601 bytes and is then cut back
  // to 600.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(n));
  return text;
}

std::string format_text(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  return text;
}

// The context is not read; the message, with a line end added, is thrown as a Failure with status
// 1.
void fatal_error(Context&, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  text += '\n';
  throw Failure{1, std::move(text)};
}

std::string parse_error_text(Context& ctx, const char* message) {
  return format_text("%s(%d): (level=%d) ERROR - %s\n", ctx.file_name.c_str(), ctx.line, ctx.level(), message);
}

void parse_error(Context& ctx, const char* message) { throw Failure{1, parse_error_text(ctx, message)}; }

void fail_with_text(std::string text) { throw Failure{1, std::move(text)}; }

// to_stderr is set, so the message goes to standard error rather than standard output.
void scanner_failure(const char* message) {
  throw Failure{2, std::string(message) + "\n", true};
}

// Arena

char* Arena::new_block(size_t size) {
  constexpr size_t huge = size_t(1) << 21;
  // aligned_alloc needs a size that is a multiple of the alignment, so only whole 2 MiB blocks
  // take this path; the madvise result is not checked, and the Free deleter releases both kinds
  // with free.
  if (size % huge == 0) {
    void* p = aligned_alloc(huge, size);
    if (!p) throw std::bad_alloc();
    madvise(p, size, MADV_HUGEPAGE);
    return static_cast<char*>(p);
  }
  char* p = static_cast<char*>(malloc(size));
  if (!p) throw std::bad_alloc();
  return p;
}

void* Arena::allocate(size_t size, size_t align) {
  size_t pad = (align - reinterpret_cast<uintptr_t>(cur_) % align) % align;
  if (size + pad > left_) {
    // Blocks grow with the tree, up to 2 MiB, which the system may back
    // with huge pages: fewer page faults for large programs.
    size_t block = blocks_.empty() ? (size_t(1) << 16) : std::min(next_block_ * 2, size_t(1) << 21);
    // The standard size doubles from 64 KiB to a cap of 2 MiB and is kept even when a larger
    // request enlarges this one block.
    next_block_ = block;
    // Adding align leaves room for the worst padding; what remained of the previous block stays
    // unused.
    if (size + align > block) block = size + align;
    blocks_.emplace_back(new_block(block));
    cur_ = blocks_.back().get();
    left_ = block;
    pad = (align - reinterpret_cast<uintptr_t>(cur_) % align) % align;
  }
  char* p = cur_ + pad;
  cur_ = p + size;
  left_ -= size + pad;
  used_ += size + pad;
  return p;
}

char* Arena::copy(std::string_view text) {
  char* p = static_cast<char*>(allocate(text.size() + 1, 1));
  // Alignment 1 means no padding; memcpy is skipped for empty text, whose data pointer may be
  // null.
  if (!text.empty()) memcpy(p, text.data(), text.size());
  p[text.size()] = '\0';
  return p;
}

// NameIndex

namespace {

// Names are hashed with SipHash under a key drawn at random once per run,
// so that no source can choose names that collide in the table. Nothing
// iterates a table in hash order, so the C text does not depend on the key.
const unsigned char* hash_key() {
  static const struct Key {
    unsigned char bytes[crypto_shorthash_KEYBYTES];
    Key() {
      if (sodium_init() < 0) throw std::runtime_error("the random number source cannot be used");
      crypto_shorthash_keygen(bytes);
    }
  } key;
  return key.bytes;
}

uint64_t hash_name(std::string_view name) {
  unsigned char out[crypto_shorthash_BYTES];
  crypto_shorthash(out, reinterpret_cast<const unsigned char*>(name.data()), name.size(), hash_key());
  uint64_t h;
  memcpy(&h, out, sizeof h);
  return h | 1;  // never 0
}

}  // namespace

const NameIndex::Slot* NameIndex::lookup(std::string_view name, uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    probes_++;
    const Slot& s = slots_[i];
    // Removed names keep their key, so probing goes on past them to later names, and add can
    // revive their slot.
    if (!s.key) return &s;
    if (s.hash == hash && same_key(s, name)) return &s;
  }
}

bool NameIndex::same_key(const Slot& s, std::string_view name) {
  if (s.size != name.size()) return false;
  size_t head = std::min(name.size(), kInline);
  if (memcmp(s.head, name.data(), head) != 0) return false;
  // A 20-byte name compares its first 16 bytes with the slot's head and its last 4 with the key
  // text from offset 16.
  return name.size() <= kInline || memcmp(s.key + kInline, name.data() + kInline, name.size() - kInline) == 0;
}

bnode* NameIndex::find(std::string_view name) const {
  const Slot* s = lookup(name, hash_name(name));
  return s ? s->node : nullptr;
}

void NameIndex::add(std::string_view name, bnode* node) {
  // used_ also counts removed names, which keep their slots; the slot keeps the caller's text
  // pointer, so that text must outlive the table.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  uint64_t hash = hash_name(name);
  Slot* s = const_cast<Slot*>(lookup(name, hash));
  if (s->key) {
    if (!s->node) s->node = node;  // a removed name comes back
    return;
  }
  *s = Slot{hash, name.data(), node, static_cast<uint32_t>(name.size()), {}};
  memcpy(s->head, name.data(), std::min(name.size(), kInline));
  used_++;
}

void NameIndex::remove(std::string_view name, const bnode* node) {
  Slot* s = const_cast<Slot*>(lookup(name, hash_name(name)));
  // Only a live slot for this very node is cleared; an empty table gives a null slot and nothing
  // happens.
  if (s && s->key && s->node == node) s->node = nullptr;
}

void NameIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.key) continue;
    size_t i = s.hash & mask;
    while (slots_[i].key) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

// Writer

void Writer::put_int(long value) {
  // 24 bytes hold the 20 characters of the most negative 64-bit long and the NUL.
  char tmp[24];
  int n = snprintf(tmp, sizeof tmp, "%ld", value);
  put(std::string_view(tmp, static_cast<size_t>(n)));
}

void Writer::putf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  put(text);
}

void Writer::flush() {
  if (buf_.empty()) return;
  if (text_) {
    text_->append(buf_);
  } else if (file_) {
    // The buffer is cleared even after a short write, so those bytes are dropped and only failed()
    // reports it.
    if (fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size()) failed_ = true;
  }
  buf_.clear();
}

}  // namespace bas2c
