// Diagnostics for people: what a failure and the warnings of a translation
// say on standard error, with the source line and a caret.
#pragma once

#include <functional>
#include <string>

#include "base/base.h"

namespace bas2c {

// Reads the line of the input that begins at `offset` (without its line
// end) into `line`; false when the input cannot be read again.
using SourceText = std::function<bool(uint64_t offset, std::string& line)>;

// The diagnostic of a failure ("" when it has no words), and of the
// warnings the translation collected.
std::string diagnose(const Failure& failure, const Context& ctx, const SourceText& source, bool colour);
std::string warnings(const Context& ctx, const SourceText& source, bool colour);

// Standard error is a terminal that shows colours, and NO_COLOR is not set.
bool colour_on_standard_error();

}  // namespace bas2c
