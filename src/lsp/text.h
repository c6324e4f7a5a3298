// The text of a document as an editor and the translator see it: lines,
// the places the protocol names (a line and a character counted in UTF-16
// code units, or in bytes when the client takes UTF-8) and byte offsets,
// and the edits the client sends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bas2c::lsp {

// A place as the protocol names it: a line from 0 and a character from 0
// in the line, in the units the session agreed on.
struct Place {
  uint32_t line = 0;       // from 0
  uint32_t character = 0;  // from 0, in code units
};

// How characters are counted in a Place.
enum class Units { kUtf16, kUtf8 };

// A text with the offsets where its lines begin. Lines end at line feeds;
// a carriage return before a line feed belongs to the line end.
class Lines {
 public:
  explicit Lines(std::string text = {});
  const std::string& text() const { return text_; }
  uint32_t count() const { return static_cast<uint32_t>(starts_.size()); }
  // The line (from 0) that holds the byte at `offset`.
  uint32_t line_of(uint64_t offset) const;
  uint64_t line_start(uint32_t line) const { return starts_[line]; }
  // The line's text without its line end.
  std::string_view line_text(uint32_t line) const;
  // The byte offset of a place; a place past the end of its line is the
  // line's end, a line past the last the end of the text.
  uint64_t offset_of(Place place, Units units) const;
  // The place of a byte offset (clamped to the text).
  Place place_of(uint64_t offset, Units units) const;

 private:
  std::string text_;             // the whole text
  std::vector<uint64_t> starts_; // where each line begins
};

// The text with each carriage return that stands before a line feed left
// out, as the translator reads it: lines and columns stay those of the
// text.
std::string without_carriage_returns(std::string_view text);

// The number of code units of `units` in the bytes of UTF-8 (a byte that
// is not valid UTF-8 counts as one unit).
uint32_t code_units(std::string_view bytes, Units units);

}  // namespace bas2c::lsp
