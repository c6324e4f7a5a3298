// Lines, places and offsets of a document's text.
#include "lsp/text.h"

#include <algorithm>

namespace bas2c::lsp {

namespace {

// The length in bytes of the UTF-8 sequence that begins with `lead`, and
// the code units it counts for in UTF-16; a byte that begins no sequence
// is one byte and one unit.
struct Sequence {
  uint32_t bytes;  // its length
  uint32_t utf16;  // its code units in UTF-16
};

// Classifies the lead byte by its top bits: for example 0xE2 has top four bits 1110, so it starts
// 3 bytes that count as one UTF-16 unit, while a 4-byte sequence counts two. A truncated sequence,
// or a follow byte that is not 10xxxxxx, counts as one byte and one unit, so callers always
// advance.
Sequence sequence_at(std::string_view s, size_t i) {
  unsigned char lead = static_cast<unsigned char>(s[i]);
  uint32_t bytes = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
  if (i + bytes > s.size()) return {1, 1};
  for (uint32_t k = 1; k < bytes; k++)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
  return {bytes, bytes == 4 ? 2u : 1u};
}

}  // namespace

uint32_t code_units(std::string_view bytes, Units units) {
  if (units == Units::kUtf8) return static_cast<uint32_t>(bytes.size());
  uint32_t count = 0;
  for (size_t i = 0; i < bytes.size();) {
    Sequence s = sequence_at(bytes, i);
    count += s.utf16;
    i += s.bytes;
  }
  return count;
}

// starts_ always begins with 0, so an empty text has one line, and a text that ends in '\n' has an
// empty last line.
Lines::Lines(std::string text) : text_(std::move(text)) {
  starts_.push_back(0);
  for (size_t i = text_.find('\n'); i != std::string::npos; i = text_.find('\n', i + 1)) starts_.push_back(i + 1);
}

uint32_t Lines::line_of(uint64_t offset) const {
  // upper_bound finds the first start past offset. With starts {0,4} and offset 4, that is index
  // 2, so the line is 1. Because starts_[0] is 0, the result is never below 0.
  auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<uint32_t>(after - starts_.begin() - 1);
}

std::string_view Lines::line_text(uint32_t line) const {
  if (line >= count()) return {};
  uint64_t begin = starts_[line];
  uint64_t end = line + 1 < count() ? starts_[line + 1] - 1 : text_.size();
  // The '\r' is dropped only when a '\n' follows, so a '\r' at the very end of the text stays in
  // the last line.
  if (end > begin && text_[end - 1] == '\r' && line + 1 < count()) end--;
  return std::string_view(text_).substr(begin, end - begin);
}

uint64_t Lines::offset_of(Place place, Units units) const {
  if (place.line >= count()) return text_.size();
  std::string_view line = line_text(place.line);
  uint64_t start = starts_[place.line];
  if (units == Units::kUtf8) return start + std::min<uint64_t>(place.character, line.size());
  uint32_t counted = 0;
  size_t i = 0;
  while (i < line.size()) {
    Sequence s = sequence_at(line, i);
    // Stops before a sequence that would pass `character`, so a place inside a surrogate pair
    // lands at the pair's start.
    if (counted + s.utf16 > place.character) break;
    counted += s.utf16;
    i += s.bytes;
  }
  return start + i;
}

Place Lines::place_of(uint64_t offset, Units units) const {
  offset = std::min<uint64_t>(offset, text_.size());
  uint32_t line = line_of(offset);
  std::string_view text = line_text(line);
  // Clamped so an offset on a line's '\r' or '\n' gives the line's end.
  uint64_t within = std::min<uint64_t>(offset - starts_[line], text.size());
  return {line, code_units(text.substr(0, within), units)};
}

std::string without_carriage_returns(std::string_view text) {
  if (text.find('\r') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); i++)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out.push_back(text[i]);
  return out;
}

}  // namespace bas2c::lsp
