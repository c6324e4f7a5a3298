// Diagnostics for people on standard error, the way compilers write them:
// "FILE:LINE:COLUMN: error: TEXT", the source line and a caret under the
// column, then the notes; in colour on a terminal unless NO_COLOR is set.
#include "driver/diagnose.h"

#include <unistd.h>

#include <cstdlib>

namespace bas2c {

namespace {

// GCC's colours: the place bold, the kind in its colour, the caret green.
struct Colours {
  const char* place;
  const char* error;
  const char* warning;
  const char* note;
  const char* caret;
  const char* off;
};
const Colours kColour{"\033[1m", "\033[1;31m", "\033[1;35m", "\033[1;36m", "\033[1;32m", "\033[0m"};
const Colours kPlain{"", "", "", "", "", ""};

std::string place_of(const Context& ctx, Position at) {
  const std::string& file = at.file < ctx.files.size() ? ctx.files[at.file] : ctx.file_name;
  std::string name = file.empty() ? "<stdin>" : file;
  if (at.line == 0) return name;
  std::string place = name + ":" + std::to_string(at.line);
  if (at.column) place += ":" + std::to_string(at.column);
  return place;
}

// The source line around a place, and the caret line under it.
std::string source_lines(const SourceText& source, Position at, const Colours& c) {
  if (at.line == 0 || at.column == 0) return "";
  std::string line;
  if (!source(at.offset - (at.column - 1), line)) return "";
  // Tabs and other control characters would move the caret: shown as blanks.
  for (char& ch : line)
    if (static_cast<unsigned char>(ch) < ' ') ch = ' ';
  // A long line is shown around the column, cut where "..." stands.
  constexpr size_t kWidth = 100, kBefore = 40;
  size_t before = std::min<size_t>(at.column - 1, line.size());
  if (line.size() > kWidth) {
    size_t from = before > kBefore ? before - kBefore : 0;
    std::string shown = line.substr(from, kWidth);
    if (from) {
      shown.replace(0, 3, "...");
    }
    if (from + kWidth < line.size()) shown.replace(shown.size() - 3, 3, "...");
    line = shown;
    before -= from;
  }
  std::string number = std::to_string(at.line);
  std::string gutter(number.size(), ' ');
  std::string text = " " + number + " | " + line + "\n";
  size_t length = std::max<size_t>(1, std::min<size_t>(at.length, line.size() - std::min(before, line.size())));
  text += " " + gutter + " | " + std::string(before, ' ') + c.caret + "^" + std::string(length - 1, '~') + c.off + "\n";
  return text;
}

std::string one(const Context& ctx, const SourceText& source, Position at, const char* kind, const char* colour,
                const std::string& text, const Colours& c, bool show_source = true) {
  return std::string(c.place) + place_of(ctx, at) + ":" + c.off + " " + colour + kind + ":" + c.off + " " + text +
         "\n" + (show_source ? source_lines(source, at, c) : "");
}

bool same_place(Position a, Position b) { return a.file == b.file && a.line == b.line && a.column == b.column; }

}  // namespace

bool colour_on_standard_error() {
  const char* no_colour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return isatty(STDERR_FILENO) && !(no_colour && *no_colour) && !(term && std::string(term) == "dumb");
}

std::string diagnose(const Failure& failure, const Context& ctx, const SourceText& source, bool colour) {
  const Colours& c = colour ? kColour : kPlain;
  // A failure of the scanner or the input is its own line on standard error.
  if (failure.words.empty() || failure.to_stderr) return "";
  std::string text = one(ctx, source, failure.where, "error", c.error, failure.words, c);
  for (const Note& note : failure.notes)
    text += one(ctx, source, note.where, "note", c.note, note.text, c, !same_place(note.where, failure.where));
  return text;
}

std::string warnings(const Context& ctx, const SourceText& source, bool colour) {
  const Colours& c = colour ? kColour : kPlain;
  std::string text;
  for (const Note& w : ctx.warnings) text += one(ctx, source, w.where, "warning", c.warning, w.text, c);
  return text;
}

}  // namespace bas2c
