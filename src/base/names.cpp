// Interned names and keyed tables.
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/base.h"

namespace bas2c {

namespace {

// The key is drawn once, on the first hash of the run, through this function-local static; if
// sodium_init fails, that first call throws and nothing is hashed.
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

}  // namespace

uint64_t keyed_hash(const void* data, size_t size) {
  unsigned char out[crypto_shorthash_BYTES];
  // The first bytes of the keyed hash become the 64-bit value, so equal texts hash alike only
  // within one run, since the key is drawn anew each run.
  crypto_shorthash(out, static_cast<const unsigned char*>(data), size, hash_key());
  uint64_t h;
  memcpy(&h, out, sizeof h);
  return h | 1;  // never 0, the mark of a free slot
}

// Interner

Interner::Interner() { add_record("", 0); }

// Records sit in fixed chunks of kChunk, so a record never moves as more are added; a new chunk
// starts whenever count_ reaches a multiple of kChunk.
void Interner::add_record(std::string_view text, uint64_t hash) {
  if (count_ % kChunk == 0) chunks_.push_back(make_memory_block<Record>(kChunk));
  Record& r = chunks_.back()[count_ % kChunk];
  count_++;
  r.size = static_cast<uint32_t>(text.size());
  // The record keeps only the low 32 bits of the hash, which grow uses to place its slot again.
  r.hash = static_cast<uint32_t>(hash);
  // Short texts live inside the record; longer ones get a NUL-terminated copy in the arena.
  if (text.size() < kInline) {
    memcpy(r.inline_text, text.data(), text.size());
    r.inline_text[text.size()] = '\0';
    r.text = r.inline_text;
  } else {
    r.text = arena_.copy(text);
  }
  memset(r.note, 0, sizeof r.note);
}

// Linear probing from the hash's low bits returns the slot that holds the name or the first free
// slot (id 0); the high 32 bits act as a tag, so most other names are passed over without reading
// their record.
size_t Interner::lookup(std::string_view name, uint64_t hash) const {
  size_t mask = slots_.size() - 1;
  uint32_t tag = static_cast<uint32_t>(hash >> 32);
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    probes_++;
    const Slot& s = slots_[i];
    if (s.id == 0) return i;
    if (s.tag != tag) continue;
    const Record& r = record(s.id);
    if (r.size == name.size() && memcmp(r.text, name.data(), name.size()) == 0) return i;
  }
}

uint32_t Interner::find(std::string_view name) const {
  if (slots_.empty()) return 0;
  return slots_[lookup(name, keyed_hash(name.data(), name.size()))].id;
}

uint32_t Interner::intern(std::string_view name) {
  // The constructor's empty record makes count_ start at 1, so id 0 stays free as the empty-slot
  // mark; with 64 slots, the intern that finds 32 records doubles them to 128, keeping at most
  // half the slots used.
  if (size_t(count_) * 2 >= slots_.size()) grow();
  uint64_t hash = keyed_hash(name.data(), name.size());
  Slot& s = slots_[lookup(name, hash)];
  if (s.id) return s.id;
  s.tag = static_cast<uint32_t>(hash >> 32);
  s.id = count_;
  add_record(name, hash);
  return s.id;
}

// Reinsertion starts from the hash kept in each record, so no text is hashed again; the first
// table has 64 slots.
void Interner::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.id) continue;
    size_t i = record(s.id).hash & mask;
    while (slots_[i].id) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

// KeyedTable

uint32_t KeyedTable::find(uint64_t key) const {
  // Key 0 marks a free slot and value 0 means absent, so a key stored with value 0 reads the same
  // as a missing one.
  if (slots_.empty()) return 0;
  size_t mask = slots_.size() - 1;
  for (size_t i = keyed_hash(&key, sizeof key) & mask;; i = (i + 1) & mask) {
    if (slots_[i].key == key) return slots_[i].value;
    if (slots_[i].key == 0) return 0;
  }
}

void KeyedTable::add(uint64_t key, uint32_t value) {
  // The first add makes 16 slots, and the ninth key (9 * 2 > 16) turns them into 32, so at most
  // half the slots are used.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  size_t mask = slots_.size() - 1;
  size_t i = keyed_hash(&key, sizeof key) & mask;
  while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask;
  // A key of 0 also returns here, at the first free slot, so it is never stored.
  if (slots_[i].key == key) return;  // the first value stays
  slots_[i] = {key, value};
  used_++;
}

// Unlike Interner::grow, each key is hashed again, since these slots keep no hash.
void KeyedTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.key) continue;
    size_t i = keyed_hash(&s.key, sizeof s.key) & mask;
    while (slots_[i].key) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

}  // namespace bas2c
