// Interned names and keyed tables.
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/base.h"

namespace bas2c {

namespace {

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
  crypto_shorthash(out, static_cast<const unsigned char*>(data), size, hash_key());
  uint64_t h;
  memcpy(&h, out, sizeof h);
  return h | 1;  // never 0, the mark of a free slot
}

// Interner

Interner::Interner() : names_(1, Name{"", 0}) {}

size_t Interner::lookup(std::string_view name, uint64_t hash) const {
  size_t mask = slots_.size() - 1;
  size_t head = std::min(name.size(), kHead);
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    probes_++;
    const Slot& s = slots_[i];
    if (s.hash == 0) return i;
    if (s.hash == hash && s.size == name.size() && memcmp(s.head, name.data(), head) == 0 &&
        (name.size() <= kHead ||
         memcmp(names_[s.id].text + kHead, name.data() + kHead, name.size() - kHead) == 0))
      return i;
  }
}

uint32_t Interner::find(std::string_view name) const {
  if (slots_.empty()) return 0;
  return slots_[lookup(name, keyed_hash(name.data(), name.size()))].id;
}

uint32_t Interner::intern(std::string_view name) {
  if (names_.size() * 2 >= slots_.size()) grow();
  uint64_t hash = keyed_hash(name.data(), name.size());
  Slot& s = slots_[lookup(name, hash)];
  if (s.hash) return s.id;
  s.hash = hash;
  s.id = static_cast<uint32_t>(names_.size());
  s.size = static_cast<uint32_t>(name.size());
  memcpy(s.head, name.data(), std::min(name.size(), kHead));
  names_.push_back({arena_.copy(name), static_cast<uint32_t>(name.size())});
  return s.id;
}

void Interner::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.hash) continue;
    size_t i = s.hash & mask;
    while (slots_[i].hash) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

// KeyedTable

uint32_t KeyedTable::find(uint64_t key) const {
  if (slots_.empty()) return 0;
  size_t mask = slots_.size() - 1;
  for (size_t i = keyed_hash(&key, sizeof key) & mask;; i = (i + 1) & mask) {
    if (slots_[i].key == key) return slots_[i].value;
    if (slots_[i].key == 0) return 0;
  }
}

void KeyedTable::add(uint64_t key, uint32_t value) {
  if ((used_ + 1) * 2 > slots_.size()) grow();
  size_t mask = slots_.size() - 1;
  size_t i = keyed_hash(&key, sizeof key) & mask;
  while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask;
  if (slots_[i].key == key) return;  // the first value stays
  slots_[i] = {key, value};
  used_++;
}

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
