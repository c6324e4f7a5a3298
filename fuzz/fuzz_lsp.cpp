// libFuzzer target: the language server on arbitrary bytes, in process.
// The bytes are read as a document, whose errors the server reports when
// and only when bas2c refuses it, and whose places are asked about; and
// they are sent as a message of the protocol. Nothing may crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/driver.h"
#include "lsp/analysis.h"
#include "lsp/server.h"

namespace {

[[noreturn]] void finding(const char* what, const bas2c::Outcome& got) {
  fprintf(stderr, "fuzz_lsp: %s (bas2c status %d)\nout: %s\nerr: %s\n", what, got.status, got.out.c_str(),
          got.err.c_str());
  abort();
}

// The questions about 64 places of the text, from its start to its end;
// completion, which offers every keyword, at every eighth.
void ask_everywhere(const bas2c::lsp::Analysis& a) {
  size_t size = a.lines().text().size();
  size_t step = size < 64 ? 1 : size / 64;
  for (size_t offset = 0, n = 0; offset <= size; offset += step, n++) {
    uint32_t symbol = a.symbol_at(offset);
    a.hover(symbol);
    a.places_of(symbol, true);
    if (n % 8 == 0) a.complete(offset);
  }
  a.outline();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bas2c::lsp::Analysis a(text, "fuzz.bas");
  bool errors = false;
  for (const auto& d : a.diagnostics()) errors = errors || !d.warning;
  bas2c::Outcome got = bas2c::translate_source(text, "fuzz.bas", 1);
  if (errors != (got.status != 0)) finding(errors ? "errors bas2c does not see" : "no error where bas2c sees one", got);
  ask_everywhere(a);

  bas2c::lsp::Server server;
  server.receive(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
  server.receive(std::string(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)") +
                 R"({"uri":"file:///f.bas","languageId":"bas2c","version":1,"text":"DIM a AS INT\na = 1\n"}}})");
  server.receive(text);
  server.settle();
  return 0;
}
