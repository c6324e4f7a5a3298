// The methods of the protocol the server answers, over the analysis of
// each open document.
#include "lsp/server.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "driver/driver.h"
#include "lsp/analysis.h"
#include "lsp/text.h"

namespace bas2c::lsp {

using json = nlohmann::json;

namespace {

// The error codes of JSON-RPC and of the protocol.
enum ErrorCode {
  // The first five codes are JSON-RPC's own. The last two belong to the protocol: they answer a
  // request sent before "initialize", and a command whose translation fails.
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestFailed = -32803,
};

// A request that cannot be answered, with the error to answer it with.
struct RequestError {
  // Carried by the throw out of the handlers and turned into an error answer by receive's catch;
  // the handlers never build error messages themselves.
  int code;             // one of ErrorCode
  std::string message;  // in words
};

// The kinds of symbols and completions the protocol numbers.
enum : int { kSymbolFunction = 12, kSymbolStruct = 23, kSymbolField = 8, kSymbolKey = 20 };

// Maps the analysis's completion kinds to the protocol's numbers. Variables and parameters share
// one number, so the client shows them alike.
int completion_kind(Completion::Kind kind) {
  switch (kind) {
    case Completion::kKeyword: return 14;
    case Completion::kVariable: case Completion::kParam: return 6;
    case Completion::kProcedure: return 3;
    case Completion::kType: return 22;
    case Completion::kMember: return 5;
    case Completion::kLabel: return 18;
  }
  // Reached only for a value outside the enumerators, since every case returns.
  return 1;
}

// JSON text of a message: bytes that are not UTF-8 (from the document) are
// replaced, never refused.
std::string text_of(const json& message) { return message.dump(-1, ' ', false, json::error_handler_t::replace); }

// The file name of a document's URI, as messages name it: the last part
// of its path, with %XX decoded.
std::string file_name_of(const std::string& uri) {
  std::string path = uri.substr(uri.find_last_of('/') == std::string::npos ? 0 : uri.find_last_of('/') + 1);
  std::string name;
  for (size_t i = 0; i < path.size(); i++) {
    // Decodes an escape only when two hex digits follow; the test i + 2 < size makes sure both
    // exist. A "%2" at the end or "%zz" is copied as it stands.
    if (path[i] == '%' && i + 2 < path.size() && isxdigit(static_cast<unsigned char>(path[i + 1])) &&
        isxdigit(static_cast<unsigned char>(path[i + 2]))) {
      // Reads the two digits in base 16, so "%20" becomes a space and "%41" becomes "A".
      name.push_back(static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16)));
      // Skips the two digits; the loop's i++ then moves past the second one.
      i += 2;
    } else {
      name.push_back(path[i]);
    }
  }
  return name;
}

// A member of an object, of the kind asked for: refused as invalid params
// when it is missing or of another kind.
const json& member(const json& object, const char* name) {
  // A non-object and a missing key are refused alike, so callers can pass any JSON without
  // checking its kind first.
  if (!object.is_object() || !object.contains(name)) throw RequestError{kInvalidParams, std::string("missing ") + name};
  // The const operator[] is used only after contains, so it never meets a missing key.
  return object[name];
}

// Like member, but also refuses a value of another kind: a number given as a URI is answered with
// invalid params.
std::string string_member(const json& object, const char* name) {
  const json& value = member(object, name);
  if (!value.is_string()) throw RequestError{kInvalidParams, std::string(name) + " is not a string"};
  return value.get<std::string>();
}

// A place's number: negative or too large numbers count as the largest.
uint32_t place_number(const json& value) {
  // Clamps unsigned numbers instead of letting them wrap: 5000000000 becomes UINT32_MAX.
  if (value.is_number_unsigned()) return static_cast<uint32_t>(std::min<uint64_t>(value.get<uint64_t>(), UINT32_MAX));
  // A negative integer gives 0. Any other signed integer that gets this far gives UINT32_MAX.
  if (value.is_number_integer()) return value.get<int64_t>() < 0 ? 0 : UINT32_MAX;
  // Refuses floats such as 3.0, strings and nulls.
  throw RequestError{kInvalidParams, "a position is not a number"};
}

// Reads a {line, character} object from the named member; a missing line or character is refused
// by member.
Place place_member(const json& object, const char* name) {
  const json& p = member(object, name);
  return {place_number(member(p, "line")), place_number(member(p, "character"))};
}

}  // namespace

// One open document.
struct Document {
  std::string text;                    // as the client has it
  // Kept as raw JSON so that whatever the client sent survives; diagnostics echo it only when it
  // is an integer.
  json version;                        // the client's version of it
  std::string file_name;               // as messages name it
  std::unique_ptr<Analysis> analysis;  // of the text; null when the text changed since
};

// Holds all state between messages. Only "initialize" is answered before the session is
// initialized, and after "shutdown" every request is refused.
class Server::Session {
 public:
  // Returns the messages to send for one incoming message, with any diagnostics queued before the
  // answer.
  std::vector<std::string> receive(std::string_view message);
  // Analyses every document whose text changed and returns their diagnostics; it sends no answer.
  std::vector<std::string> settle();
  bool exit_requested = false;  // "exit" was received
  bool shut_down = false;       // "shutdown" was received

 private:
  json answer(const std::string& method, const json& params);
  void notified(const std::string& method, const json& params);
  json initialize(const json& params);
  void change(const json& params);
  Document& document_of(const json& params);
  const Analysis& analysed(const std::string& uri, Document& document);
  json position(const Lines& lines, uint64_t offset) const;
  json range(const Lines& lines, Span span) const;
  json location(const std::string& uri, const Lines& lines, Span span) const;
  uint64_t offset_of(const Lines& lines, const json& params) const;
  json diagnostics(const std::string& uri, Document& document);
  json hover(const json& params);
  json definition(const json& params);
  json references(const json& params);
  json outline(const json& params);
  json completion(const json& params);
  json execute(const json& params);
  json outline_entry(const Analysis& a, uint32_t symbol) const;

  // An ordered map, so settle visits documents in URI order.
  std::map<std::string, Document> documents_;  // the open documents, by URI
  bool initialized_ = false;                   // "initialize" was answered
  // Reset by every "initialize" and used to turn places into offsets in both directions.
  Units units_ = Units::kUtf16;                // how characters of a place are counted
  // Cleared at the start of receive and settle, so each call returns only its own messages.
  std::vector<std::string> out_;               // messages to send before the answer (diagnostics)
};

// ---------------------------------------------------------------- messages

std::vector<std::string> Server::Session::receive(std::string_view text) {
  out_.clear();
  // Parses with exceptions off: bad JSON gives a discarded value instead of a throw.
  json message = json::parse(text, nullptr, false);
  // Appends the error to out_ rather than replacing it, so diagnostics already queued still go out
  // first.
  auto error = [&](const json& id, int code, const std::string& words) {
    out_.push_back(text_of({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", words}}}}));
    return out_;
  };
  if (message.is_discarded()) return error(nullptr, kParseError, "the message is not JSON");
  if (!message.is_object()) return error(nullptr, kInvalidRequest, "the message is not an object");
  // The presence of "id" makes the message a request. Even "id": null counts as present, and the
  // next line then refuses it.
  bool request = message.contains("id");
  json id = request ? message["id"] : json();
  if (request && !id.is_string() && !id.is_number_integer()) return error(nullptr, kInvalidRequest, "the id is neither a number nor a string");
  // A message without a method is a response to the client's request; the server sends none, so it
  // is dropped.
  if (!message.contains("method")) return out_;  // an answer to the client's: the server asks nothing
  if (!message["method"].is_string()) return request ? error(id, kInvalidRequest, "the method is not a string") : out_;
  std::string method = message["method"].get<std::string>();
  // Missing params become an empty object, so member reports the missing field by name.
  json params = message.contains("params") ? message["params"] : json::object();
  // Notifications get no answer, so every error is swallowed. Messages queued before the failure,
  // such as diagnostics, are still returned.
  if (!request) {
    try {
      notified(method, params);
    } catch (const RequestError&) {
    } catch (const std::exception&) {
    }
    return out_;
  }
  // Checked before the shutdown test, so a session that was never initialized always gets -32002.
  if (!initialized_ && method != "initialize") return error(id, kServerNotInitialized, "initialize first");
  if (shut_down) return error(id, kInvalidRequest, "the server is shut down");
  try {
    json result = answer(method, params);
    out_.push_back(text_of({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}}));
  } catch (const RequestError& e) {
    return error(id, e.code, e.message);
  } catch (const json::exception& e) {
    return error(id, kInvalidParams, e.what());
  } catch (const std::exception& e) {
    // Any other failure, whether from the analysis or the translation, is answered as internal.
    return error(id, kInternalError, e.what());
  }
  return out_;
}

json Server::Session::answer(const std::string& method, const json& params) {
  // A repeated "initialize" is answered again and chooses the position units afresh.
  if (method == "initialize") return initialize(params);
  if (method == "shutdown") {
    // Once set, the flag makes exit_status 0.
    shut_down = true;
    return nullptr;
  }
  if (method == "textDocument/hover") return hover(params);
  if (method == "textDocument/definition") return definition(params);
  if (method == "textDocument/references") return references(params);
  if (method == "textDocument/documentSymbol") return outline(params);
  if (method == "textDocument/completion") return completion(params);
  if (method == "workspace/executeCommand") return execute(params);
  // An unknown method reaches this throw, which receive turns into a method-not-found error.
  throw RequestError{kMethodNotFound, "no method " + method};
}

void Server::Session::notified(const std::string& method, const json& params) {
  // "exit" is honoured even before "initialize".
  if (method == "exit") {
    exit_requested = true;
    return;
  }
  // Before "initialize", other notifications are dropped silently.
  if (!initialized_) return;
  if (method == "textDocument/didOpen") {
    const json& item = member(params, "textDocument");
    std::string uri = string_member(item, "uri");
    // operator[] creates the entry, or overwrites a document already open under the same URI.
    Document& d = documents_[uri];
    d.text = string_member(item, "text");
    d.version = item.contains("version") ? item["version"] : json();
    d.file_name = file_name_of(uri);
    // Dropping the analysis makes the next request or settle rebuild it and publish fresh
    // diagnostics.
    d.analysis.reset();
  } else if (method == "textDocument/didChange") {
    change(params);
  } else if (method == "textDocument/didClose") {
    std::string uri = string_member(member(params, "textDocument"), "uri");
    // erase returns how many entries it removed. An empty diagnostics list is sent only for a
    // document that was open, which clears the client's markers.
    if (documents_.erase(uri))
      out_.push_back(text_of({{"jsonrpc", "2.0"},
                              {"method", "textDocument/publishDiagnostics"},
                              {"params", {{"uri", uri}, {"diagnostics", json::array()}}}}));
  }
}

json Server::Session::initialize(const json& params) {
  initialized_ = true;
  // Reset first, so a later "initialize" that does not offer utf-8 goes back to UTF-16.
  units_ = Units::kUtf16;
  if (params.is_object() && params.contains("capabilities")) {
    const json& c = params["capabilities"];
    if (c.is_object() && c.contains("general") && c["general"].is_object() && c["general"].contains("positionEncodings")) {
      const json& encodings = c["general"]["positionEncodings"];
      if (encodings.is_array())
        for (const json& e : encodings)
          if (e == "utf-8") units_ = Units::kUtf8;
    }
  }
  // A change kind of 2 asks for incremental edits, which change applies one range at a time.
  return {{"capabilities",
           {{"positionEncoding", units_ == Units::kUtf8 ? "utf-8" : "utf-16"},
            {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
            {"hoverProvider", true},
            {"definitionProvider", true},
            {"referencesProvider", true},
            {"documentSymbolProvider", true},
            {"completionProvider", {{"triggerCharacters", {"."}}}},
            {"executeCommandProvider", {{"commands", {kShowCommand}}}}}},
          {"serverInfo", {{"name", "bas2c-lsp"}, {"version", BAS2C_VERSION}}}};
}

// Each change replaces a range of the text, or the whole text.
void Server::Session::change(const json& params) {
  std::string uri = string_member(member(params, "textDocument"), "uri");
  auto found = documents_.find(uri);
  // A change to a document that is not open is ignored.
  if (found == documents_.end()) return;
  Document& d = found->second;
  const json& changes = member(params, "contentChanges");
  if (!changes.is_array()) throw RequestError{kInvalidParams, "contentChanges is not an array"};
  for (const json& c : changes) {
    // Every change needs its text, even a deletion, which sends "".
    std::string text = string_member(c, "text");
    // A change without a range replaces the whole text.
    if (!c.contains("range")) {
      d.text = std::move(text);
      continue;
    }
    // Rebuilt for each change, because earlier changes in the same message shift the lines. The
    // changes must be applied in the order they were sent.
    Lines lines(d.text);
    uint64_t begin = lines.offset_of(place_member(c["range"], "start"), units_);
    uint64_t end = lines.offset_of(place_member(c["range"], "end"), units_);
    // A reversed range is accepted by swapping its ends.
    if (end < begin) std::swap(begin, end);
    // Example: in "PRINT X", the range 0:6 to 0:7 gives begin 6 and end 7, and the text "Y" turns
    // it into "PRINT Y".
    d.text.replace(begin, end - begin, text);
  }
  if (params["textDocument"].contains("version")) d.version = params["textDocument"]["version"];
  // Dropped only after all edits, so the text is analysed once per message.
  d.analysis.reset();
}

// Meant for idle moments between messages: it builds every missing analysis, so diagnostics reach
// the client without waiting for a request.
std::vector<std::string> Server::Session::settle() {
  out_.clear();
  for (auto& [uri, d] : documents_)
    if (!d.analysis) analysed(uri, d);
  return out_;
}

// ---------------------------------------------------------------- documents

Document& Server::Session::document_of(const json& params) {
  std::string uri = string_member(member(params, "textDocument"), "uri");
  auto found = documents_.find(uri);
  // Requests on a document that is not open are answered as invalid params.
  if (found == documents_.end()) throw RequestError{kInvalidParams, "the document " + uri + " is not open"};
  return found->second;
}

// The document's analysis, made when its text changed; its diagnostics
// are then sent first.
const Analysis& Server::Session::analysed(const std::string& uri, Document& d) {
  // Built once per text and reused by every request until an open or change drops it.
  if (!d.analysis) {
    d.analysis = std::make_unique<Analysis>(d.text, d.file_name);
    // Queued in out_, so within receive the diagnostics go out before the answer.
    out_.push_back(text_of({{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", diagnostics(uri, d)}}));
  }
  return *d.analysis;
}

// Turns a byte offset into a line and character counted in the session's units.
json Server::Session::position(const Lines& lines, uint64_t offset) const {
  Place p = lines.place_of(offset, units_);
  return {{"line", p.line}, {"character", p.character}};
}

json Server::Session::range(const Lines& lines, Span span) const {
  return {{"start", position(lines, span.begin)}, {"end", position(lines, span.end)}};
}

json Server::Session::location(const std::string& uri, const Lines& lines, Span span) const {
  return {{"uri", uri}, {"range", range(lines, span)}};
}

uint64_t Server::Session::offset_of(const Lines& lines, const json& params) const {
  return lines.offset_of(place_member(params, "position"), units_);
}

// Severity 2 marks a warning and 1 an error. Notes become related information pointing into the
// same URI.
json Server::Session::diagnostics(const std::string& uri, Document& d) {
  const Analysis& a = *d.analysis;
  json list = json::array();
  for (const Diagnostic& diagnostic : a.diagnostics()) {
    json entry = {{"range", range(a.lines(), diagnostic.at)},
                  {"severity", diagnostic.warning ? 2 : 1},
                  {"source", "bas2c"},
                  {"message", diagnostic.message}};
    if (!diagnostic.notes.empty()) {
      json related = json::array();
      for (const Diagnostic::Note& note : diagnostic.notes)
        related.push_back({{"location", location(uri, a.lines(), note.at)}, {"message", note.text}});
      entry["relatedInformation"] = related;
    }
    list.push_back(entry);
  }
  json result = {{"uri", uri}, {"diagnostics", list}};
  // The version is echoed only when it is an integer; any other value is left out.
  if (d.version.is_number_integer()) result["version"] = d.version;
  return result;
}

// ---------------------------------------------------------------- requests

json Server::Session::hover(const json& params) {
  Document& d = document_of(params);
  // Analysed before the offset is computed, because the lines come from the analysis.
  const Analysis& a = analysed(string_member(params["textDocument"], "uri"), d);
  const Occurrence* o = a.occurrence_at(offset_of(a.lines(), params));
  // No symbol under the position gives a null result, meaning no hover.
  if (!o) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", a.hover(o->symbol)}}}, {"range", range(a.lines(), o->at)}};
}

json Server::Session::definition(const json& params) {
  Document& d = document_of(params);
  std::string uri = string_member(params["textDocument"], "uri");
  const Analysis& a = analysed(uri, d);
  uint32_t symbol = a.symbol_at(offset_of(a.lines(), params));
  // Symbol 0 means nothing is under the position. A declaration span ending at 0 has no place to
  // go to, so both answer null.
  if (!symbol || !a.symbols()[symbol].at.end) return nullptr;
  return location(uri, a.lines(), a.symbols()[symbol].at);
}

json Server::Session::references(const json& params) {
  Document& d = document_of(params);
  std::string uri = string_member(params["textDocument"], "uri");
  const Analysis& a = analysed(uri, d);
  bool with_declaration = true;
  // includeDeclaration defaults to true when the context is missing; only a literal true keeps the
  // declaration in.
  if (params.contains("context") && params["context"].is_object() && params["context"].contains("includeDeclaration"))
    with_declaration = params["context"]["includeDeclaration"] == true;
  json list = json::array();
  for (Span span : a.places_of(a.symbol_at(offset_of(a.lines(), params)), with_declaration))
    list.push_back(location(uri, a.lines(), span));
  return list;
}

json Server::Session::outline_entry(const Analysis& a, uint32_t symbol) const {
  const Symbol& s = a.symbols()[symbol];
  // Procedures become functions, TYPEs structs and members fields; every other kind is shown as a
  // key.
  int kind = s.kind == SymbolKind::kProcedure ? kSymbolFunction
             : s.kind == SymbolKind::kType    ? kSymbolStruct
             : s.kind == SymbolKind::kMember  ? kSymbolField
                                              : kSymbolKey;
  // The range spans both the extent and the name, so selectionRange always lies inside range as
  // the protocol requires.
  json entry = {{"name", s.name},
                {"kind", kind},
                {"range", range(a.lines(), {std::min(s.extent.begin, s.at.begin), std::max(s.extent.end, s.at.end)})},
                {"selectionRange", range(a.lines(), s.at)}};
  json children = json::array();
  for (uint32_t part : s.parts)
    if (a.symbols()[part].kind != SymbolKind::kParam) children.push_back(outline_entry(a, part));
  if (!children.empty()) entry["children"] = children;
  // Only procedures get a detail: their signature.
  if (s.kind == SymbolKind::kProcedure) entry["detail"] = a.signature(symbol);
  return entry;
}

json Server::Session::outline(const json& params) {
  Document& d = document_of(params);
  const Analysis& a = analysed(string_member(params["textDocument"], "uri"), d);
  json list = json::array();
  for (uint32_t symbol : a.outline()) list.push_back(outline_entry(a, symbol));
  return list;
}

json Server::Session::completion(const json& params) {
  Document& d = document_of(params);
  const Analysis& a = analysed(string_member(params["textDocument"], "uri"), d);
  std::vector<Completion> offers = a.complete(offset_of(a.lines(), params));
  json items = json::array();
  for (const Completion& c : offers)
    items.push_back({{"label", c.label}, {"kind", completion_kind(c.kind)}, {"detail", c.detail}});
  // Marked incomplete when the list reaches the cap, so the client asks again as the user types.
  return {{"isIncomplete", offers.size() >= Analysis::kMostOffers}, {"items", items}};
}

// bas2c.showC: the C text bas2c writes for the document, or its messages.
json Server::Session::execute(const json& params) {
  std::string command = string_member(params, "command");
  if (command != kShowCommand) throw RequestError{kInvalidParams, "no command " + command};
  const json& arguments = member(params, "arguments");
  // The first argument must be the document's URI, as a string.
  if (!arguments.is_array() || arguments.empty() || !arguments[0].is_string())
    throw RequestError{kInvalidParams, "the argument is the document's URI"};
  std::string uri = arguments[0].get<std::string>();
  auto found = documents_.find(uri);
  if (found == documents_.end()) throw RequestError{kInvalidParams, "the document " + uri + " is not open"};
  // Translates the stored text directly; the cached analysis is neither used nor built.
  Outcome outcome = translate_source(found->second.text, found->second.file_name);
  // On a nonzero status, the front end's output and error text together become the failure
  // message.
  if (outcome.status != 0) throw RequestError{kRequestFailed, outcome.out + outcome.err};
  // The C text is sent back as a single JSON string.
  return outcome.c_text;
}

// ---------------------------------------------------------------- server

Server::Server() : session_(std::make_unique<Session>()) {}
// Defaulted here, where Session is a complete type, because the unique_ptr's deleter needs it.
Server::~Server() = default;
std::vector<std::string> Server::receive(std::string_view message) { return session_->receive(message); }
std::vector<std::string> Server::settle() { return session_->settle(); }
bool Server::exit_requested() const { return session_->exit_requested; }
// The status is 0 only when "shutdown" came before "exit", and 1 otherwise.
int Server::exit_status() const { return session_->shut_down ? 0 : 1; }

}  // namespace bas2c::lsp
