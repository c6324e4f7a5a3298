// Messages: formatting and the forms that end a translation.
#include "base/base.h"

namespace bas2c {

std::string format_text(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char small[512];
  int n = vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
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

void fatal_error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  text += '\n';
  throw Failure{1, std::move(text)};
}

void fail_with_text(std::string text) { throw Failure{1, std::move(text)}; }

void scanner_failure(std::string line) { throw Failure{2, std::move(line) + "\n", true}; }

}  // namespace bas2c
