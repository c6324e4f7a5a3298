// Messages: formatting and the forms that end a translation.
#include "base/base.h"

namespace bas2c {

// The id is the size of `files` before any push, so a new name's id is its index there: with files
// {""}, entering "a.bas" gives id 1, and entering it again finds 1 and adds nothing.
void Context::enter_file(std::string name) {
  auto [at, added] = file_ids.emplace(name, static_cast<uint32_t>(files.size()));
  if (added) files.push_back(name);
  file = at->second;
  file_name = std::move(name);
}

// The arguments are formatted into a 512-byte buffer first, on a copy of `args`, because vsnprintf
// uses up a va_list; only a longer result needs the second pass on `args` itself.
std::string format_text(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char small[512];
  int n = vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  // A formatting failure gives an empty text.
  if (n < 0) return std::string();
  // A 600-byte result makes n 600, which does not fit, so a string of 601 bytes takes it and the
  // resize drops the NUL.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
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

namespace {

enum Form { LOCATED, TIGHT, PARSE, BLOCK, PLAIN, SCANNER, INPUT };

struct MessageInfo {
  Form form;         // what comes around the text
  const char* text;  // a printf format
};

// Filled from the same list as the enum and in its order, so entry m is the form and text of
// message m.
const MessageInfo messages[MESSAGE_COUNT] = {
#define MESSAGE(name, form, text) {form, text},
#define WORDS(name, words)
#include "base/messages.def"
#undef WORDS
#undef MESSAGE
};

}  // namespace

std::string message_text(Message m, const char* file, int line, int level, va_list args) {
  const MessageInfo& info = messages[m];
  std::string text = format_text(info.text, args);
  switch (info.form) {
    // TIGHT differs from LOCATED only by the missing space after the dash; BLOCK adds no line end.
    case LOCATED: return format_text("%s(%d) ERROR - ", file, line) + text + "\n";
    case TIGHT: return format_text("%s(%d) ERROR -", file, line) + text + "\n";
    case PARSE: return format_text("%s(%d): (level=%d) ERROR - ", file, line, level) + text + "\n";
    case BLOCK: return format_text("%s(%d): ERROR - ", file, line) + text;
    case PLAIN: return text + "\n";
    case SCANNER: return format_text("%s(%d): fatal scanner error - ", file, line) + text + "\n";
    case INPUT: return "bas2c: fatal error - " + text + "\n";
  }
  return text;
}

std::string message_text(Message m, const char* file, int line, ...) {
  va_list args;
  va_start(args, line);
  std::string text = message_text(m, file, line, 0, args);
  va_end(args);
  return text;
}

namespace {

// The words of the messages that have words of their own.
const char* own_words(Message m) {
  switch (m) {
#define MESSAGE(name, form, text)
#define WORDS(name, words) \
  case M_##name:           \
    return words;
#include "base/messages.def"
#undef WORDS
#undef MESSAGE
    default:
      return nullptr;
  }
}

// The text in words: its own words, or the text without the "lineno N : "
// that some messages begin with and without line ends.
std::string words_of(Message m, va_list args) {
  // The text is formatted here from `args`, so the caller passes a copy it has not yet used.
  if (const char* words = own_words(m)) return format_text(words, args);
  std::string text = format_text(messages[m].text, args);
  // Only a prefix is tested: "lineno 12 : bad name" becomes "bad name".
  if (text.rfind("lineno ", 0) == 0 && text.find(" : ") != std::string::npos) text.erase(0, text.find(" : ") + 3);
  size_t line_end = text.find('\n');
  if (line_end != std::string::npos) text.erase(line_end);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

Failure failure_of(Message m, const char* file, int line, int level, Position where, va_list args) {
  Form form = messages[m].form;
  bool input = form == SCANNER || form == INPUT;
  va_list copy;
  va_copy(copy, args);
  // SCANNER and INPUT failures take status 2 and go to standard error; the rest take status 1.
  Failure failure{input ? 2 : 1, message_text(m, file, line, level, args), input};
  failure.where = where;
  failure.words = words_of(m, copy);
  va_end(copy);
  return failure;
}

void fail_with(Message m, const char* file, int line, int level, Position where, va_list args) {
  throw failure_of(m, file, line, level, where, args);
}


}  // namespace bas2c
