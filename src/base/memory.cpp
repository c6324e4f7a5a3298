// The pool of blocks, the arena and the output buffers.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/base.h"

namespace bas2c {

namespace {

constexpr size_t kBlockAlign = 64;              // a cache line: enough for any record
constexpr size_t kKeptBytes = size_t(64) << 20;  // the most a pool keeps
constexpr size_t kKeptBlocks = 64;               // the most blocks a pool keeps

// The blocks a thread gave back, kept for it to take again.
class BlockPool {
 public:
  BlockPool() { kept_.reserve(kKeptBlocks); }
  ~BlockPool() {
    for (const Kept& k : kept_) release(k.block, k.size);
  }
  // A kept block of exactly `size` bytes, or null.
  void* take(size_t size) {
    for (size_t i = 0; i < kept_.size(); i++)
      if (kept_[i].size == size) {
        void* block = kept_[i].block;
        kept_[i] = kept_.back();
        kept_.pop_back();
        bytes_ -= size;
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        return block;
      }
    return nullptr;
  }
  // Keeps the block while there is room, else frees it.
  void keep(void* block, size_t size) noexcept {
    if (kept_.size() >= kKeptBlocks || bytes_ + size > kKeptBytes) {
      release(block, size);
      return;
    }
    kept_.push_back({block, size});  // never grows: reserved to kKeptBlocks
    bytes_ += size;
    ASAN_POISON_MEMORY_REGION(block, size);
  }

 private:
  static void release(void* block, size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    std::free(block);
  }
  struct Kept {
    void* block;  // the block
    size_t size;  // its size, as taken
  };
  std::vector<Kept> kept_;  // the blocks kept
  size_t bytes_ = 0;        // their sizes added up
};

thread_local BlockPool pool;

}  // namespace

void* take_block(size_t size) {
  if (void* block = pool.take(size)) return block;
  void* block = std::aligned_alloc(kBlockAlign, (size + kBlockAlign - 1) / kBlockAlign * kBlockAlign);
  if (!block) throw std::bad_alloc();
  return block;
}

void give_back_block(void* block, size_t size) noexcept {
  if (block) pool.keep(block, size);
}

void* Arena::allocate(size_t size, size_t align) {
  size_t pad = (align - reinterpret_cast<uintptr_t>(cur_) % align) % align;
  if (size + pad > left_) {
    // Blocks double up to 1 MiB; a larger request gets a block of its own.
    next_size_ = next_size_ ? std::min(next_size_ * 2, size_t(1) << 20) : size_t(1) << 12;
    size_t block = std::max(next_size_, size + align);
    blocks_.push_back(make_memory_block<char>(block));
    char* p = blocks_.back().get();
    cur_ = p;
    left_ = block;
    pad = (align - reinterpret_cast<uintptr_t>(cur_) % align) % align;
  }
  char* p = cur_ + pad;
  cur_ = p + size;
  left_ -= size + pad;
  used_ += size + pad;
  return p;
}

const char* Arena::copy(std::string_view text) {
  char* p = static_cast<char*>(allocate(text.size() + 1, 1));
  if (!text.empty()) memcpy(p, text.data(), text.size());
  p[text.size()] = '\0';
  return p;
}

void Buffer::put_across(std::string_view s) {
  while (!s.empty()) {
    size_t in = size_ % kChunk;
    if (in == 0 && size_ / kChunk == chunks_.size()) chunks_.push_back(make_memory_block<char>(kChunk));
    size_t n = std::min(s.size(), kChunk - in);
    memcpy(chunks_[size_ / kChunk].get() + in, s.data(), n);
    size_ += n;
    s.remove_prefix(n);
  }
}

std::string Buffer::text() const {
  std::string all;
  all.reserve(size_);
  each_piece(0, size_, [&](std::string_view piece) { all.append(piece); });
  return all;
}

void Buffer::putf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  put(text);
}

}  // namespace bas2c
