// Interned names and keyed tables: one id per spelling, the first value of
// a key stays, and no choice of names makes lookups slow.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/base.h"

namespace bas2c {
namespace {

TEST(Interner, OneIdPerSpelling) {
  Interner names;
  uint32_t x = names.intern("x");
  EXPECT_EQ(names.find("y"), 0u);
  EXPECT_EQ(names.intern("x"), x);
  uint32_t y = names.intern("y");
  EXPECT_NE(x, y);
  EXPECT_EQ(names.find("y"), y);
  EXPECT_STREQ(names.text(y), "y");
  const std::string long_name(100, 'q');
  uint32_t q = names.intern(long_name);
  EXPECT_EQ(names.find(long_name), q);
  EXPECT_EQ(names.size(q), 100u);
  EXPECT_EQ(names.find(long_name.substr(0, 99) + "r"), 0u);
  uint32_t empty = names.intern("");
  EXPECT_EQ(names.find(""), empty);
}

TEST(KeyedTable, TheFirstValueStays) {
  KeyedTable t;
  EXPECT_EQ(t.find(7), 0u);
  for (uint64_t k = 1; k < 1000; k++) t.add(k << 32 | 5, static_cast<uint32_t>(k));
  t.add(3ull << 32 | 5, 99);
  EXPECT_EQ(t.find(3ull << 32 | 5), 3u);
  EXPECT_EQ(t.find(999ull << 32 | 5), 999u);
  EXPECT_EQ(t.find(1000ull << 32 | 5), 0u);
}

// Names whose 64-bit FNV-1a hashes agree in their low `bits` bits: under
// that unkeyed hash such names all start probing at one slot of a table of
// up to 2^bits slots. Each is a prefix made from a counter, then a
// four-character suffix that leads the hash state from the prefix's to 0.
std::vector<std::string> fnv_colliding_names(size_t count, int bits) {
  const uint64_t prime = 1099511628211ull, mask = (uint64_t(1) << bits) - 1;
  uint64_t inverse = prime;  // prime * inverse == 1 mod 2^64, by Newton's method
  for (int i = 0; i < 6; i++) inverse *= 2 - prime * inverse;
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789_";
  // suffix_for[state] = 1 + the suffix's number, for each state before it.
  std::vector<uint32_t> suffix_for(size_t(1) << bits, 0);
  const size_t n = alphabet.size();
  for (uint32_t k = 0; k < n * n * n * n; k++) {
    uint64_t state = 0;
    for (uint32_t rest = k, i = 0; i < 4; i++, rest /= static_cast<uint32_t>(n))
      state = ((state * inverse) & mask) ^ static_cast<unsigned char>(alphabet[rest % n]);
    suffix_for[state] = k + 1;
  }
  std::vector<std::string> names;
  for (uint64_t counter = 0; names.size() < count; counter++) {
    std::string name = "n";
    for (uint64_t c = counter; c; c /= 26) name += static_cast<char>('a' + c % 26);
    uint64_t state = 1469598103934665603ull;
    for (unsigned char c : name) state = (state ^ c) * prime;
    uint32_t k = suffix_for[state & mask];
    if (!k) continue;
    k--;
    std::string suffix(4, ' ');
    for (int i = 3; i >= 0; i--, k /= static_cast<uint32_t>(n)) suffix[static_cast<size_t>(i)] = alphabet[k % n];
    names.push_back(name + suffix);
  }
  return names;
}

TEST(Interner, CollidingNamesCostNoMoreThanOthers) {
  // 131,072 names that all collided in the table's slots under the hash it
  // once used: hashed with a key drawn per run, they spread like any other.
  const size_t count = 131072;
  std::vector<std::string> names = fnv_colliding_names(count, 18);
  ASSERT_EQ(names.size(), count);
  uint64_t first = 1469598103934665603ull;
  for (unsigned char c : names[1]) first = (first ^ c) * 1099511628211ull;
  EXPECT_EQ(first & 0x3ffff, 0u);

  Interner index;
  std::vector<uint32_t> ids;
  for (const std::string& name : names) ids.push_back(index.intern(name));
  for (size_t i = 0; i < names.size(); i++) ASSERT_EQ(index.find(names[i]), ids[i]);
  // Two lookups per name; a table at most half full probes about 1.5 slots
  // for each on average, while one run of colliding slots would make it
  // tens of thousands.
  EXPECT_LT(index.probes(), 2 * count * 4);
}

}  // namespace
}  // namespace bas2c
