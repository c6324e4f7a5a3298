// libFuzzer target: whole translations of arbitrary bytes, in process.
// Bad input may only ever give a message and status 1 or 2; a translation
// that succeeds must give C text; a second translation of the same bytes
// must give the same result (no state survives a translation).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "driver/driver.h"

namespace {

[[noreturn]] void finding(const char* what, const bas2c::Outcome& got) {
  fprintf(stderr, "fuzz_translate: %s (status %d, %zu bytes of C)\nout: %s\nerr: %s\n", what, got.status,
          got.c_text.size(), got.out.c_str(), got.err.c_str());
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  bas2c::Outcome got = bas2c::translate_source(source, "fuzz.bas", 1);
  switch (got.status) {
    case 0:
      if (got.c_text.empty()) finding("status 0 without C text", got);
      // Warnings (a skipped ';' or '$') may stand on standard error; errors may not.
      if (!got.out.empty() || got.err.find(": error:") != std::string::npos) finding("status 0 with a message", got);
      break;
    case 1:
    case 2:
      if (got.out.empty() && got.err.empty()) finding("an error without a message", got);
      break;
    default:
      finding("an exit status other than 0, 1 or 2", got);
  }
  bas2c::Outcome again = bas2c::translate_source(source, "fuzz.bas", 1);
  if (again.status != got.status || again.c_text != got.c_text || again.out != got.out || again.err != got.err)
    finding("a second translation of the same input differs", again);
  return 0;
}
