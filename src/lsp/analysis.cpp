// The questions an editor asks about a document that has been read: what
// stands at a place, where a name is declared and used, what it is, what
// may be written there, the outline.
#include "lsp/analysis.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "lsp/reader.h"

namespace bas2c::lsp {

namespace {

// Only ASCII letters, digits and '_' count; any other byte ends a word.
bool is_word(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Changes only ASCII letters; other bytes pass through unchanged.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The keywords of the dialect, from the scanner's table.
const char* const keywords[] = {
#define KEYWORD(word, token, cls) word,
#include "front/keywords.def"
#undef KEYWORD
};

// `plural(1, "member")` gives "1 member"; 0 or 2 give "0 members" and "2 members".
std::string plural(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace

// Carriage returns are removed before reading, so offsets refer to the text without them.
Analysis::Analysis(std::string_view text, const std::string& file_name)
    : lines_(without_carriage_returns(text)), program_(std::make_unique<Program>()) {
  read_document(*this, file_name);
  // Maps each TYPE's record number to its symbol index. Symbol 0 is skipped, and 0 in
  // `type_symbols_` means no symbol. Example: a TYPE with record 3 at symbol 7 grows the table to
  // 4 entries and sets entry 3 to 7.
  for (uint32_t i = 1; i < symbols_.size(); i++) {
    if (symbols_[i].kind != SymbolKind::kType) continue;
    if (type_symbols_.size() <= symbols_[i].record) type_symbols_.resize(symbols_[i].record + 1, 0);
    type_symbols_[symbols_[i].record] = i;
  }
}

Analysis::~Analysis() = default;

const Occurrence* Analysis::occurrence_at(uint64_t offset) const {
  // Needs `occurrences_` sorted by `at.begin`. Example: with spans starting at 10 and at 20,
  // offset 17 picks the one starting at 10, which is returned only if its span holds 17.
  auto after = std::upper_bound(occurrences_.begin(), occurrences_.end(), offset,
                                [](uint64_t o, const Occurrence& a) { return o < a.at.begin; });
  if (after == occurrences_.begin()) return nullptr;
  const Occurrence& o = *(after - 1);
  return o.at.contains(offset) ? &o : nullptr;
}

uint32_t Analysis::symbol_at(uint64_t offset) const {
  const Occurrence* o = occurrence_at(offset);
  return o ? o->symbol : 0;
}

std::vector<Span> Analysis::places_of(uint32_t symbol, bool with_declaration) const {
  std::vector<Span> places;
  if (symbol == 0 || symbol >= symbols_.size()) return places;
  // An `at.end` of zero marks a symbol with no written place, such as a procedure that is called
  // but not defined. The declaration comes only from the symbol's span, because occurrences
  // flagged as declarations are always skipped.
  if (with_declaration && symbols_[symbol].at.end) places.push_back(symbols_[symbol].at);
  for (const Occurrence& o : occurrences_)
    if (o.symbol == symbol && !o.declaration) places.push_back(o.at);
  return places;
}

// ---------------------------------------------------------------- hover

uint32_t Analysis::type_symbol(uint32_t type) const { return type < type_symbols_.size() ? type_symbols_[type] : 0; }

// A datatype in words: INT, a TYPE's name.
std::string Analysis::datatype_text(int datatype, uint32_t type) const {
  if (datatype != DT_STRUCT) return datatype_word(datatype);
  // Falls back to "a TYPE" when no TYPE symbol is recorded for the type number.
  if (uint32_t s = type_symbol(type)) return symbols_[s].name;
  return "a TYPE";
}

std::string Analysis::signature(uint32_t symbol) const {
  const Symbol& s = symbols_[symbol];
  const bfunction& p = program_->records.procedures[s.record];
  // A placeholder has no parameters or datatype recorded, so only its name is shown.
  if (p.state == bfunction::kPlaceholder) return s.name;
  bool sub = p.datatype == DT_VOID;
  std::string text = std::string(sub ? "SUB " : "FUNCTION ") + s.name;
  if (p.param_count) {
    text += "(";
    for (uint32_t i = 0; i < p.param_count; i++) {
      const bparam& param = program_->records.params[p.first_param + i];
      if (i) text += ", ";
      if (param.by_ref) text += "BYREF ";
      std::string name = program_->ctx.names.text(param.name);
      // A matching parameter symbol among the procedure's parts supplies the name; otherwise the
      // name comes from the names table.
      for (uint32_t part : s.parts)
        if (symbols_[part].kind == SymbolKind::kParam && symbols_[part].record == p.first_param + i) name = symbols_[part].name;
      text += name + (param.dim ? "[]" : "") + " AS " + datatype_word(param.datatype);
    }
    text += ")";
  }
  if (!sub) text += std::string(" AS ") + datatype_word(p.datatype);
  return text;
}

std::string Analysis::describe(uint32_t symbol) const {
  const Symbol& s = symbols_[symbol];
  const auto& records = program_->records;
  // The line is 1-based. It stays empty for a symbol with no place.
  std::string line = s.at.end ? std::to_string(lines_.line_of(s.at.begin) + 1) : "";
  // Scope 0 is the main program. A scope is otherwise either a TYPE or a procedure, and DT_VOID
  // marks a SUB.
  std::string owner = s.scope ? symbols_[s.scope].kind == SymbolKind::kType
                                    ? "TYPE " + symbols_[s.scope].name
                                    : (records.procedures[symbols_[s.scope].record].datatype == DT_VOID ? "SUB " : "FUNCTION ") +
                                          symbols_[s.scope].name
                              : "the main program";
  switch (s.kind) {
    case SymbolKind::kGlobal:
    case SymbolKind::kLocal:
    case SymbolKind::kMember: {
      const bdim& v = records.variables[s.record];
      std::string what = s.kind == SymbolKind::kGlobal  ? "global variable"
                         : s.kind == SymbolKind::kLocal ? "local variable of " + owner
                                                        : "member of " + owner;
      // A member's dimensions come from `size_dims`, other variables' from `dim`.
      int dims = s.kind == SymbolKind::kMember ? v.size_dims : v.dim;
      std::string shape = datatype_text(v.datatype, v.type);
      if (dims) shape += ", " + plural(static_cast<size_t>(dims), "dimension");
      if (v.datatype == DT_CHAR && dims == 1) shape += " (a string)";
      return what + ": " + shape + "; declared on line " + line;
    }
    case SymbolKind::kParam: {
      const bparam& p = records.params[s.record];
      const bfunction& proc = records.procedures[symbols_[s.scope].record];
      std::string shape = std::string(p.by_ref ? "BYREF " : "") + datatype_word(p.datatype) + (p.dim ? " array" : "");
      // Example: with `first_param` 5, the parameter with record 6 is "parameter 2".
      return "parameter " + std::to_string(s.record - proc.first_param + 1) + " of " + owner + ": " + shape +
             "; declared on line " + line;
    }
    case SymbolKind::kProcedure: {
      const bfunction& p = records.procedures[s.record];
      if (!s.at.end) return "called, but not defined";
      std::string kind = p.datatype == DT_VOID ? "SUB" : std::string("FUNCTION of ") + datatype_word(p.datatype);
      return kind + " with " + plural(p.param_count, "parameter") + "; defined on line " + line;
    }
    case SymbolKind::kType:
      return "TYPE with " + plural(s.parts.size(), "member") + "; declared on line " + line;
    case SymbolKind::kLabel:
      return "label of " + owner + " on line " + line;
  }
  // Reached only for a kind outside the enumerated ones.
  return "";
}

std::string Analysis::hover(uint32_t symbol) const {
  if (symbol == 0 || symbol >= symbols_.size()) return "";
  const Symbol& s = symbols_[symbol];
  std::string code;
  switch (s.kind) {
    case SymbolKind::kProcedure: code = signature(symbol); break;
    case SymbolKind::kType:
      code = "TYPE " + s.name + "\n";
      // Each member line is shown from the member's column to the end of its line.
      for (uint32_t m : s.parts) code += "  " + std::string(lines_.line_text(lines_.line_of(symbols_[m].at.begin))).substr(
                                                     symbols_[m].at.begin - lines_.line_start(lines_.line_of(symbols_[m].at.begin))) + "\n";
      code += "END TYPE";
      break;
    case SymbolKind::kParam: {
      const bparam& p = program_->records.params[s.record];
      code = std::string(p.by_ref ? "BYREF " : "") + s.name + (p.dim ? "[]" : "") + " AS " + datatype_word(p.datatype);
      break;
    }
    case SymbolKind::kLabel: code = s.name + ":"; break;
    default: {
      // Other symbols show their declaring line, without leading blanks.
      std::string_view line = lines_.line_text(lines_.line_of(s.at.begin));
      size_t first = line.find_first_not_of(" \t");
      code = first == std::string_view::npos ? std::string() : std::string(line.substr(first));
      break;
    }
  }
  while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.pop_back();
  // A Markdown code block tagged "basic", followed by the plain description.
  return "```basic\n" + code + "\n```\n" + describe(symbol);
}

// ---------------------------------------------------------------- completion

uint32_t Analysis::enclosing_procedure(uint64_t offset) const {
  // Linear scan. The offset must satisfy begin <= offset < end. Procedures without a place are
  // skipped, and 0 means the main program.
  for (uint32_t i = 1; i < symbols_.size(); i++)
    if (symbols_[i].kind == SymbolKind::kProcedure && symbols_[i].at.end && symbols_[i].extent.begin <= offset &&
        offset < symbols_[i].extent.end)
      return i;
  return 0;
}

// The variable or parameter a name stands for at an offset, as the front
// end looks it up there: a local or parameter, else a global declared
// before.
uint32_t Analysis::find_in_scope(uint32_t id, uint64_t offset) const {
  uint32_t procedure = enclosing_procedure(offset);
  uint32_t global = 0;
  for (uint32_t i = 1; i < symbols_.size(); i++) {
    const Symbol& s = symbols_[i];
    if (s.id != id || !s.at.end) continue;
    // A local counts only if it is declared before the offset; a parameter counts anywhere in its
    // procedure. Either returns at once, so it hides a same-named global even when the global
    // comes first in `symbols_`.
    if (procedure && s.scope == procedure &&
        (s.kind == SymbolKind::kParam || (s.kind == SymbolKind::kLocal && s.at.begin < offset)))
      return i;
    // The first global declared before the offset is kept as the fallback.
    if (s.kind == SymbolKind::kGlobal && s.at.begin < offset && !global) global = i;
  }
  return global;
}

std::vector<Completion> Analysis::complete_members(uint64_t offset) const {
  uint32_t line = lines_.line_of(offset);
  std::string_view before = lines_.line_text(line).substr(0, offset - lines_.line_start(line));
  size_t i = before.size();
  while (i > 0 && is_word(before[i - 1])) i--;
  // Member completion needs a '.' just before the word being typed.
  if (i == 0 || before[i - 1] != '.') return {};
  i--;
  // The chain before the dot, from its end: names, each with subscripts.
  std::vector<std::string> chain;
  // Walks back over "name[...]." links. Example: "p.pos[1].x" gives the chain {"pos", "p"},
  // reversed to {"p", "pos"}.
  for (;;) {
    if (i > 0 && before[i - 1] == ']') {
      int depth = 0;
      while (i > 0) {
        char c = before[--i];
        if (c == ']') depth++;
        if (c == '[' && --depth == 0) break;
      }
      // Unbalanced brackets give no offers.
      if (depth != 0) return {};
    }
    size_t end = i;
    while (i > 0 && is_word(before[i - 1])) i--;
    // A link with no name, as in "(x).", gives no offers.
    if (i == end) return {};
    chain.push_back(lower(before.substr(i, end - i)));
    if (i > 0 && before[i - 1] == '.') {
      i--;
      continue;
    }
    break;
  }
  std::reverse(chain.begin(), chain.end());
  uint32_t id = program_->ctx.names.find(chain[0]);
  uint32_t owner = id ? find_in_scope(id, offset) : 0;
  // A parameter's record indexes `params`, not `variables`, so its members are not followed.
  if (!owner || symbols_[owner].kind == SymbolKind::kParam) return {};
  uint32_t type = program_->records.variables[symbols_[owner].record].type;
  // Each later link looks up a member of the current TYPE. A name not found sets `type` to 0,
  // which ends the walk and yields no offers.
  for (size_t k = 1; k < chain.size() && type; k++) {
    uint32_t t = type_symbol(type);
    type = 0;
    for (uint32_t m : t ? symbols_[t].parts : std::vector<uint32_t>{})
      if (symbols_[m].id == program_->ctx.names.find(chain[k])) type = program_->records.variables[symbols_[m].record].type;
  }
  uint32_t t = type ? type_symbol(type) : 0;
  std::vector<Completion> offers;
  if (!t) return offers;
  for (uint32_t m : symbols_[t].parts) offers.push_back({symbols_[m].name, Completion::kMember, describe(m)});
  return offers;
}

std::vector<Completion> Analysis::complete(uint64_t offset) const {
  // Clamps the offset to the end of the text.
  offset = std::min<uint64_t>(offset, lines_.text().size());
  uint32_t line = lines_.line_of(offset);
  std::string_view before = lines_.line_text(line).substr(0, offset - lines_.line_start(line));
  size_t start = before.size();
  while (start > 0 && is_word(before[start - 1])) start--;
  if (start > 0 && before[start - 1] == '.') return complete_members(offset);
  std::string prefix = lower(before.substr(start));
  std::vector<Completion> offers;
  std::unordered_set<std::string> seen;
  // A word that begins with what is written, once; its detail is made only
  // for the words offered.
  auto offer = [&](const std::string& label, Completion::Kind kind, const std::function<std::string()>& detail) {
    // Matching is case-insensitive on the prefix, and each lowercased word is offered once; the
    // first offer wins. `detail` runs only for accepted words, and offers stop at `kMostOffers`.
    if (offers.size() >= kMostOffers) return;
    std::string key = lower(label);
    if (key.rfind(prefix, 0) != 0 || !seen.insert(key).second) return;
    offers.push_back({label, kind, detail()});
  };
  uint32_t procedure = enclosing_procedure(offset);
  // Two passes put the procedure's own names first. Through `seen`, a local or parameter also
  // hides a same-named global or procedure.
  for (int pass = 0; pass < 2; pass++) {
    for (uint32_t i = 1; i < symbols_.size(); i++) {
      const Symbol& s = symbols_[i];
      if (!s.at.end) continue;
      auto described = [&] { return describe(i); };
      // `procedure` is 0 in the main program, so no locals or parameters are offered there.
      bool own = s.scope == procedure && procedure;
      // The procedure's own names first, then those of the program.
      if (pass == 0 && own && s.kind == SymbolKind::kLocal && s.at.begin < offset) offer(s.name, Completion::kVariable, described);
      if (pass == 0 && own && s.kind == SymbolKind::kParam) offer(s.name, Completion::kParam, described);
      // Labels are offered from the current scope only, which is scope 0 in the main program.
      if (pass == 0 && s.kind == SymbolKind::kLabel && s.scope == procedure) offer(s.name, Completion::kLabel, described);
      if (pass == 1 && s.kind == SymbolKind::kGlobal && s.at.begin < offset) offer(s.name, Completion::kVariable, described);
      if (pass == 1 && s.kind == SymbolKind::kProcedure) offer(s.name, Completion::kProcedure, [&] { return signature(i); });
      if (pass == 1 && s.kind == SymbolKind::kType) offer(s.name, Completion::kType, described);
    }
  }
  // Keywords come last, in upper case. A keyword whose lowercase form was already offered as a
  // name is dropped.
  for (const char* word : keywords) offer(upper(word), Completion::kKeyword, [] { return std::string("keyword"); });
  return offers;
}

std::vector<uint32_t> Analysis::outline() const {
  std::vector<uint32_t> top;
  for (uint32_t i = 1; i < symbols_.size(); i++) {
    const Symbol& s = symbols_[i];
    if (!s.at.end) continue;
    // The outline holds procedures, TYPEs and main-program labels that have a place, sorted by
    // where they begin.
    if (s.kind == SymbolKind::kProcedure || s.kind == SymbolKind::kType || (s.kind == SymbolKind::kLabel && s.scope == 0))
      top.push_back(i);
  }
  std::sort(top.begin(), top.end(), [&](uint32_t a, uint32_t b) { return symbols_[a].at.begin < symbols_[b].at.begin; });
  return top;
}

}  // namespace bas2c::lsp
