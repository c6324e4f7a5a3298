// The arena and the output buffers.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/base.h"

namespace bas2c {

void Arena::Free::operator()(char* p) const { free(p); }

void* Arena::allocate(size_t size, size_t align) {
  size_t pad = (align - reinterpret_cast<uintptr_t>(cur_) % align) % align;
  if (size + pad > left_) {
    // Blocks double up to 1 MiB; a larger request gets a block of its own.
    next_size_ = next_size_ ? std::min(next_size_ * 2, size_t(1) << 20) : size_t(1) << 12;
    size_t block = std::max(next_size_, size + align);
    char* p = static_cast<char*>(malloc(block));
    if (!p) throw std::bad_alloc();
    blocks_.emplace_back(p);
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
    if (in == 0 && size_ / kChunk == chunks_.size()) chunks_.emplace_back(new char[kChunk]);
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
