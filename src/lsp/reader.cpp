// The reading of a document: the front end runs over the text as bas2c
// runs it, without writing C; after an error it resumes at the next line
// (see analysis.h), and each finished piece of the program is walked for
// the names it declares and uses.
#include "lsp/reader.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_map>

#include "front/front.h"
#include "grammar.hpp"

namespace bas2c::lsp {

namespace {

// A name the scanner read: where it stands and its id.
struct NameToken {
  uint64_t offset;  // of its first byte
  uint32_t length;  // in bytes
  uint32_t id;      // interned, lower-cased
};

// The tokens of one line, read again on their own.
struct LineTokens {
  std::vector<int> tokens;     // up to the comment or the line end
  std::vector<uint32_t> names; // the id of each name, 0 for other tokens
};

// A label written after GOTO or ON ... GOTO, found once every label is known.
struct LabelUse {
  Span at;         // the name
  uint32_t scope;  // the procedure's symbol, 0 for the main program
  uint32_t id;     // the label
};

// One node to visit, with the symbol of the procedure or TYPE around it.
struct Visit {
  NodeRef node;   // the node
  uint32_t scope; // the enclosing procedure or TYPE symbol; 0: the program
  Kind parent;    // the kind of the node it is a child of
};

uint64_t key(uint32_t scope, uint32_t id) { return uint64_t(scope) << 32 | id; }

// The words of a message for people, with its arguments; `file` as
// messages name it.
std::string words(Message m, const char* file, ...) {
  va_list args;
  va_start(args, file);
  Failure failure = failure_of(m, file, 0, 0, Position{}, args);
  va_end(args);
  return failure.words;
}

class Reader : public UnitSink, public TokenListener {
 public:
  Reader(Analysis& analysis, std::vector<Diagnostic>& diagnostics, std::vector<Symbol>& symbols,
         std::vector<Occurrence>& occurrences, Analysis::Program& program)
      : text_(analysis.lines().text()),
        diagnostics_(diagnostics),
        symbols_(symbols),
        occurrences_(occurrences),
        ctx_(program.ctx),
        program_(program.records),
        front_(ctx_, tree_, program_, *this) {
    front_.listener = this;
    symbols_.resize(1);
    // About one name in every twelve bytes of a program.
    names_.reserve(text_.size() / 12);
    occurrences_.reserve(text_.size() / 12);
  }

  void run(const std::string& file_name);

  // UnitSink
  void statement(NodeRef root, bool) override { walk(root, 0); }
  void declaration(NodeRef root, bool) override { walk(root, 0); }
  void procedure(NodeRef root, bool) override { walk(root, 0); }

  // TokenListener
  void token(int token, uint32_t name, Position at) override;

 private:
  // Errors and recovery.
  void report(const Failure& failure);
  Span span_of(Position at) const;
  uint64_t line_after(uint64_t offset) const;
  uint64_t line_begin(uint64_t offset) const;
  LineTokens tokens_of(std::string_view line);
  void recover(const Failure& failure, const LineTokens& line);
  void reopen_procedure(uint32_t name, int datatype);
  void close_to(std::initializer_list<Kind> kinds);
  void close_top();
  void close_procedure_block(NodeRef node);
  void check_labels(std::vector<Pending>& jumps, const std::function<void()>& check);
  void drop_jump(std::vector<Pending>& jumps, const Failure& failure);
  bool procedure_block_open() const;
  bool attempt(const std::function<void()>& step);
  void finish();
  void report_procedures();

  // The index.
  void walk(NodeRef root, uint32_t scope);
  uint32_t visit(const Visit& v);
  uint32_t define_procedure_symbol(NodeRef node);
  uint32_t define_type_symbol(NodeRef node);
  void define_variable_symbol(NodeRef node, uint32_t scope, Kind parent);
  void use_term(NodeRef node, uint32_t scope, Kind parent);
  void use_members(NodeRef owner, uint32_t variable);
  uint32_t new_symbol(SymbolKind kind, uint32_t id, Span at, uint32_t scope, uint32_t record);
  uint32_t symbol_of(std::vector<uint32_t>& table, uint32_t record, SymbolKind kind, uint32_t id);
  uint32_t in_scope(uint32_t scope, uint32_t id) const;
  const NameToken* name_at_or_after(uint64_t offset, uint32_t id, bool same_line) const;
  const NameToken* last_name_of_line(uint64_t offset, uint32_t id) const;
  void occur(Span at, uint32_t symbol, bool declaration);
  Span name_span(const NameToken* token) const { return {token->offset, token->offset + token->length}; }
  // The end of the line of the last token read: where the statement
  // being finished ends.
  uint64_t statement_end() const {
    uint64_t next = line_after(last_offset_);
    return next > 0 && next <= text_.size() && text_[next - 1] == '\n' ? next - 1 : next;
  }

  std::string_view text_;                  // the text read
  std::vector<Diagnostic>& diagnostics_;   // the analysis's
  std::vector<Symbol>& symbols_;           // the analysis's
  std::vector<Occurrence>& occurrences_;   // the analysis's
  Context& ctx_;                           // kept by the analysis
  bas2c::Program& program_;                // kept by the analysis
  Tree tree_;                              // the nodes of the run
  Front front_;                            // the front end's state, across resumptions
  size_t errors_ = 0;                      // errors reported
  std::vector<NameToken> names_;           // every name read, in order
  uint64_t last_offset_ = 0;               // where the last token read begins
  int last_line_ = 1;                      // ... its line as messages count
  bool run_read_ = false;                  // the current run has read a token
  uint64_t line_end_ = 0;                  // where the line of the last token ends (after its line feed)
  size_t blocks_at_line_ = 1;              // open blocks when that line began
  size_t params_at_line_ = 1;              // parameters made when that line began
  std::vector<uint32_t> variable_symbols_; // by variable record
  std::vector<uint32_t> param_symbols_;    // by parameter record
  std::vector<uint32_t> procedure_symbols_;// by procedure record
  std::vector<uint32_t> type_symbols_;     // by TYPE record
  std::unordered_map<uint64_t, uint32_t> scoped_;  // variables and parameters by scope and name, as the walk declares them
  std::unordered_map<uint64_t, uint32_t> labels_;  // labels by scope and name
  std::vector<LabelUse> label_uses_;       // GOTO targets, found at the end
  std::vector<Visit> todo_;                // the nodes a walk has still to visit, kept for the next walk
  std::unique_ptr<Context> scratch_;       // what the scans of failed lines count in, made at the first
};

// ---------------------------------------------------------------- tokens

void Reader::token(int token, uint32_t name, Position at) {
  if (at.offset >= line_end_) {
    // The first token of a line: the state a failed line is repaired from.
    size_t feed = text_.find('\n', at.offset);
    line_end_ = feed == std::string_view::npos ? UINT64_MAX : feed + 1;
    blocks_at_line_ = front_.blocks.size();
    params_at_line_ = program_.params.size();
  }
  last_offset_ = at.offset;
  last_line_ = static_cast<int>(at.line);
  run_read_ = true;
  if (token == T_VAR) names_.push_back({at.offset, at.length, name});
}

// ---------------------------------------------------------------- errors

Span Reader::span_of(Position at) const {
  uint64_t begin = std::min<uint64_t>(at.offset, text_.size());
  uint64_t end = std::min<uint64_t>(begin + std::max<uint32_t>(at.length, 1), text_.size());
  // Within its line: the end of a line is shown where the line ends.
  size_t feed = text_.substr(begin, end - begin).find('\n');
  if (feed != std::string_view::npos) end = begin + feed;
  return {begin, end};
}

void Reader::report(const Failure& failure) {
  if (errors_ >= Analysis::kMostErrors) return;
  errors_++;
  Diagnostic d;
  Position where = failure.where;
  if (where.line == 0) where = {0, static_cast<uint32_t>(last_line_), 1, 0, last_offset_};
  d.at = span_of(where);
  d.message = failure.words;
  if (d.message.empty()) {
    d.message = failure.message;
    while (!d.message.empty() && (d.message.back() == '\n' || d.message.back() == ' ')) d.message.pop_back();
  }
  for (const Note& note : failure.notes) {
    if (note.where.line)
      d.notes.push_back({span_of(note.where), note.text});
    else
      d.message += "\n" + note.text;
  }
  if (!failure.note.empty()) {
    std::string note = failure.note;
    if (note.rfind("bas2c: note: ", 0) == 0) note.erase(0, 13);
    while (!note.empty() && note.back() == '\n') note.pop_back();
    d.notes.push_back({d.at, note});
  }
  diagnostics_.push_back(std::move(d));
}

uint64_t Reader::line_after(uint64_t offset) const {
  size_t feed = text_.find('\n', std::min<uint64_t>(offset, text_.size()));
  return feed == std::string_view::npos ? text_.size() : feed + 1;
}

uint64_t Reader::line_begin(uint64_t offset) const {
  offset = std::min<uint64_t>(offset, text_.size());
  size_t feed = offset ? text_.rfind('\n', offset - 1) : std::string_view::npos;
  return feed == std::string_view::npos ? 0 : feed + 1;
}

bool Reader::attempt(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const Failure&) {
    return false;
  }
}

LineTokens Reader::tokens_of(std::string_view line) {
  LineTokens out;
  if (!scratch_) scratch_ = std::make_unique<Context>();
  TextSource source(line);
  Scanner scanner(*scratch_, source);
  try {
    for (int t = scanner.next_token(); t != 0 && t != '\n' && t != T_COMMENT; t = scanner.next_token()) {
      uint32_t id = 0;
      if (t == T_VAR) {
        std::string word(scanner.word());
        id = ctx_.names.intern(lower_name(word.data()));
      }
      out.tokens.push_back(t);
      out.names.push_back(id);
    }
  } catch (const Failure&) {
  }
  return out;
}

void Reader::run(const std::string& file_name) {
  ctx_.program_name = file_name;
  ctx_.enter_file(file_name);
  start_program(front_);
  uint64_t start = 0;
  for (;;) {
    TextSource source(text_.substr(start));
    Scanner scanner(ctx_, source, start);
    front_.scanner = &scanner;
    run_read_ = false;
    try {
      parse(front_);
      front_.scanner = nullptr;
      break;
    } catch (const Failure& failure) {
      front_.scanner = nullptr;
      report(failure);
      // The parser stopped at the last token it read, or at the token the
      // scanner could not make.
      uint64_t stop = run_read_ ? last_offset_ : start;
      int stop_line = run_read_ ? last_line_ : ctx_.line;
      if (failure.where.line && failure.where.offset >= start && (!run_read_ || failure.where.offset > stop)) {
        stop = failure.where.offset;
        stop_line = static_cast<int>(failure.where.line);
      }
      uint64_t next = line_after(stop);
      if (next <= start) next = line_after(start);
      if (errors_ >= Analysis::kMostErrors || next >= text_.size()) break;
      uint64_t begin = line_begin(stop);
      tree_.stamp(Position{ctx_.file, static_cast<uint32_t>(stop_line), 1, 0, begin});
      recover(failure, tokens_of(text_.substr(begin, next - begin)));
      ctx_.line = stop_line < INT_MAX ? stop_line + 1 : INT_MAX;
      start = next;
    }
  }
  finish();
}

// ---------------------------------------------------------------- recovery

bool Reader::procedure_block_open() const {
  return front_.blocks.size() >= 2 && front_.blocks[1].kind == K_FUNCTION;
}

void Reader::recover(const Failure& failure, const LineTokens& line) {
  // END FUNCTION / END SUB closed the block and then found a GOTO to a
  // label that is not there: the rest of its work.
  if (front_.procedure && !procedure_block_open()) {
    drop_jump(front_.procedure_jumps, failure);
    close_procedure_block(front_.procedure_node);
    return;
  }
  if (front_.blocks.size() != blocks_at_line_ || line.tokens.empty()) return;
  int head = line.tokens[0];
  int second = line.tokens.size() > 1 ? line.tokens[1] : 0;
  uint32_t name = line.names.size() > 1 ? line.names[1] : 0;
  auto neutral = [&] { return make_constant(front_, "1"); };
  switch (head) {
    case T_IF:
      if (line.tokens.back() == T_THEN) attempt([&] { make_block_if(front_, neutral()); });
      break;
    case T_ELSEIF: attempt([&] { make_elseif(front_, neutral()); }); break;
    case T_ELSE: attempt([&] { make_else(front_); }); break;
    case T_WHILE: attempt([&] { make_while(front_, neutral()); }); break;
    case T_FOR: attempt([&] { push_block(front_, tree_.make(K_FOR), K_FOR); }); break;
    case T_TYPE:
      // A TYPE that cannot be made holds its member lines all the same.
      if (second != T_VAR || !attempt([&] { push_block(front_, make_type(front_, name), K_TYPE); }))
        attempt([&] { push_block(front_, tree_.make(K_TYPE), K_TYPE); });
      break;
    case T_FUNCTION:
    case T_SUB:
      if (second == T_VAR) reopen_procedure(name, head == T_SUB ? DT_VOID : DT_INT);
      break;
    case T_NEXT: close_to({K_FOR}); break;
    case T_WEND: close_to({K_WHILE}); break;
    case T_ENDIF: close_to({K_THEN, K_ELSEIF, K_ELSE}); break;
    case T_END:
      if (second == T_IF) close_to({K_THEN, K_ELSEIF, K_ELSE});
      if (second == T_FUNCTION || second == T_SUB) close_to({K_FUNCTION});
      if (second == T_TYPE) close_to({K_TYPE});
      break;
    default: break;
  }
}

// A FUNCTION or SUB whose head failed is opened with the parameters made
// before the error, so that its body is read as its own.
void Reader::reopen_procedure(uint32_t name, int datatype) {
  if (front_.level() != 0 || front_.procedure) return;
  uint32_t p = find_procedure(front_, name);
  if (!p || program_.procedures[p].state == bfunction::kPlaceholder) {
    size_t made = program_.params.size();
    ParamRange params{0, 0};
    if (made > params_at_line_) params = {static_cast<uint32_t>(params_at_line_), static_cast<uint32_t>(made - params_at_line_)};
    if (attempt([&] { define_procedure(front_, name, params, datatype); })) return;
    p = find_procedure(front_, name);
  }
  // The definition stopped after the procedure was made (a call written
  // before it does not fit it): it opens as defined.
  if (p && program_.procedures[p].state == bfunction::kOpen && !front_.procedure)
    attempt([&] { open_procedure(front_, p); });
}

// Closes the innermost open block of one of the kinds, and the blocks open
// inside it, within the open procedure.
void Reader::close_to(std::initializer_list<Kind> kinds) {
  size_t at = front_.blocks.size();
  for (;;) {
    if (at <= 1) return;
    at--;
    Kind kind = front_.blocks[at].kind;
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) break;
    if (kind == K_FUNCTION) return;
  }
  while (front_.blocks.size() > at) close_top();
}

// Closes the innermost open block as its END would, and places it; a block
// that cannot be closed so is taken off.
void Reader::close_top() {
  if (front_.level() == 0) return;
  size_t before = front_.blocks.size();
  Block top = front_.blocks.back();
  if (top.kind == K_FUNCTION) {
    attempt([&] { end_block(front_, K_FUNCTION); });
    if (front_.blocks.size() < before) return close_procedure_block(top.node);
  } else {
    attempt([&] {
      NodeRef node = 0;
      switch (top.kind) {
        case K_THEN: case K_ELSEIF: case K_ELSE: node = end_if(front_); break;
        case K_FOR: case K_WHILE: node = end_block(front_, top.kind); break;
        case K_TYPE: node = end_type(front_); break;
        default: node = pop_block(front_, top.kind); break;
      }
      place_statement(front_, node);
    });
  }
  if (front_.blocks.size() >= before) front_.blocks.resize(before - 1);
  if (top.kind == K_FUNCTION && front_.procedure) close_procedure_block(top.node);
}

// The rest of END FUNCTION / END SUB once the block is off the stack: the
// labels, the procedure's end, its place in the program.
void Reader::close_procedure_block(NodeRef node) {
  check_labels(front_.procedure_jumps, [&] { check_procedure_jumps(front_); });
  close_procedure(front_, node);
  attempt([&] { place_statement(front_, node); });
}

// Runs a check of GOTO targets that stops at the first label not there,
// again and again, reporting each.
void Reader::check_labels(std::vector<Pending>& jumps, const std::function<void()>& check) {
  for (;;) {
    try {
      check();
      return;
    } catch (const Failure& failure) {
      report(failure);
      size_t before = jumps.size();
      drop_jump(jumps, failure);
      if (jumps.size() == before) jumps.clear();
    }
  }
}

// Leaves out the GOTOs up to the one a failure is about: those before it
// were checked.
void Reader::drop_jump(std::vector<Pending>& jumps, const Failure& failure) {
  for (size_t i = 0; i < jumps.size(); i++)
    if (jumps[i].where.offset == failure.where.offset && jumps[i].where.line == failure.where.line) {
      jumps.erase(jumps.begin(), jumps.begin() + static_cast<long>(i) + 1);
      return;
    }
}

void Reader::finish() {
  last_offset_ = text_.size();
  if (front_.level() != 0) {
    attempt([&] {
      try {
        fail_unclosed(front_);
      } catch (const Failure& failure) {
        report(failure);
      }
    });
    while (front_.level() > 0) close_top();
  }
  check_labels(front_.main_jumps, [&] { finish_program(front_); });
  report_procedures();
  for (const Note& w : ctx_.warnings) diagnostics_.push_back({span_of(w.where), true, w.text, {}});
  for (const LabelUse& use : label_uses_) {
    auto found = labels_.find(key(use.scope, use.id));
    if (found != labels_.end()) occur(use.at, found->second, false);
  }
  std::stable_sort(occurrences_.begin(), occurrences_.end(), [](const Occurrence& a, const Occurrence& b) {
    return a.at.begin < b.at.begin || (a.at.begin == b.at.begin && a.declaration && !b.declaration);
  });
  occurrences_.erase(std::unique(occurrences_.begin(), occurrences_.end(),
                                 [](const Occurrence& a, const Occurrence& b) { return a.at.begin == b.at.begin; }),
                     occurrences_.end());
}

// The errors bas2c finds once the whole program is read: a procedure
// called and never defined, one without statements.
void Reader::report_procedures() {
  for (const ProcedureEntry& e : program_.order) {
    if (e.moved || errors_ >= Analysis::kMostErrors) continue;
    const bfunction& p = program_.procedures[e.procedure];
    const char* name = ctx_.names.text(p.name);
    if (p.state == bfunction::kPlaceholder && e.procedure < front_.early_calls.size() &&
        !front_.early_calls[e.procedure].empty()) {
      errors_++;
      diagnostics_.push_back({span_of(front_.early_calls[e.procedure].front().where), false, words(M_NEVER_DEFINED, ctx_.file_name.c_str(), name), {}});
    } else if (p.state == bfunction::kDefined && !p.has_body && e.procedure < procedure_symbols_.size() &&
               procedure_symbols_[e.procedure]) {
      // A body whose lines all failed is not empty.
      const Symbol& s = symbols_[procedure_symbols_[e.procedure]];
      bool failed = std::any_of(diagnostics_.begin(), diagnostics_.end(), [&](const Diagnostic& d) {
        return s.extent.begin <= d.at.begin && d.at.begin < s.extent.end;
      });
      if (failed) continue;
      errors_++;
      diagnostics_.push_back({s.at, false, words(M_NO_BODY, ctx_.file_name.c_str(), name), {}});
    }
  }
}

// ---------------------------------------------------------------- index

uint32_t Reader::new_symbol(SymbolKind kind, uint32_t id, Span at, uint32_t scope, uint32_t record) {
  Symbol s{kind, std::string(ctx_.names.text(id)), id, at, scope, record, at, {}};
  if (at.end > at.begin) s.name = std::string(text_.substr(at.begin, at.end - at.begin));
  symbols_.push_back(std::move(s));
  return static_cast<uint32_t>(symbols_.size() - 1);
}

// The symbol of a record, made on first sight (a procedure is called before
// its definition).
uint32_t Reader::symbol_of(std::vector<uint32_t>& table, uint32_t record, SymbolKind kind, uint32_t id) {
  if (table.size() <= record) table.resize(record + 1, 0);
  if (!table[record]) table[record] = new_symbol(kind, id, {}, 0, record);
  return table[record];
}

uint32_t Reader::in_scope(uint32_t scope, uint32_t id) const {
  if (scope) {
    auto local = scoped_.find(key(scope, id));
    if (local != scoped_.end()) return local->second;
  }
  auto global = scoped_.find(key(0, id));
  return global == scoped_.end() ? 0 : global->second;
}

const NameToken* Reader::name_at_or_after(uint64_t offset, uint32_t id, bool same_line) const {
  auto it = std::lower_bound(names_.begin(), names_.end(), offset,
                             [](const NameToken& n, uint64_t o) { return n.offset < o; });
  uint64_t end = same_line ? line_after(offset) : UINT64_MAX;
  for (; it != names_.end() && it->offset < end; ++it)
    if (it->id == id) return &*it;
  return nullptr;
}

const NameToken* Reader::last_name_of_line(uint64_t offset, uint32_t id) const {
  auto it = std::lower_bound(names_.begin(), names_.end(), line_after(offset),
                             [](const NameToken& n, uint64_t o) { return n.offset < o; });
  uint64_t begin = line_begin(offset);
  while (it != names_.begin()) {
    --it;
    if (it->offset < begin) break;
    if (it->id == id) return &*it;
  }
  return nullptr;
}

// Records a name written in the text, when the text there is the name.
void Reader::occur(Span at, uint32_t symbol, bool declaration) {
  if (!symbol || at.end > text_.size() || at.end <= at.begin) return;
  uint32_t id = symbols_[symbol].id;
  if (at.end - at.begin != ctx_.names.size(id)) return;
  const char* name = ctx_.names.text(id);
  for (uint64_t i = at.begin; i < at.end; i++) {
    char c = text_[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != name[i - at.begin]) return;
  }
  occurrences_.push_back({at, symbol, declaration});
}

void Reader::walk(NodeRef root, uint32_t scope) {
  if (!root) return;
  std::vector<Visit>& todo = todo_;
  todo.assign(1, {root, scope, K_PROGRAM});
  while (!todo.empty()) {
    Visit v = todo.back();
    todo.pop_back();
    uint32_t inner = visit(v);
    size_t mark = todo.size();
    for (NodeRef c = tree_[v.node].first; c; c = tree_[c].next) todo.push_back({c, inner, tree_[v.node].kind});
    std::reverse(todo.begin() + static_cast<long>(mark), todo.end());
  }
}

uint32_t Reader::visit(const Visit& v) {
  const bnode& n = tree_[v.node];
  uint64_t at = tree_.position(v.node).offset;
  switch (n.kind) {
    case K_FUNCTION: return define_procedure_symbol(v.node);
    case K_TYPE: return define_type_symbol(v.node);
    case K_DIM: define_variable_symbol(v.node, v.scope, v.parent); break;
    case K_TERM: use_term(v.node, v.scope, v.parent); break;
    case K_FUNCCALL: {
      uint32_t p = CallView(tree_, v.node).procedure();
      if (p >= program_.procedures.size()) break;
      uint32_t id = program_.procedures[p].name;
      occur({at, at + ctx_.names.size(id)}, symbol_of(procedure_symbols_, p, SymbolKind::kProcedure, id), false);
      break;
    }
    case K_LABEL: {
      uint32_t id = LabelView(tree_, v.node).label() & ~kNameText;
      if (const NameToken* t = name_at_or_after(at, id, true)) {
        uint32_t s = new_symbol(SymbolKind::kLabel, id, name_span(t), v.scope, 0);
        labels_.emplace(key(v.scope, id), s);
        occur(name_span(t), s, true);
        if (v.scope) symbols_[v.scope].parts.push_back(s);
      }
      break;
    }
    case K_GOTO: {
      uint32_t id = LabelView(tree_, v.node).label() & ~kNameText;
      if (const NameToken* t = name_at_or_after(at, id, true)) label_uses_.push_back({name_span(t), v.scope, id});
      break;
    }
    case K_MENU: {
      uint32_t id = MenuView(tree_, v.node).variable() & ~kNameText;
      if (const NameToken* t = name_at_or_after(at, id, true)) occur(name_span(t), in_scope(v.scope, id), false);
      break;
    }
    default: break;
  }
  return v.scope;
}

uint32_t Reader::define_procedure_symbol(NodeRef node) {
  uint32_t p = ProcedureView(tree_, node).procedure();
  if (!p || p >= program_.procedures.size()) return 0;
  const bfunction& proc = program_.procedures[p];
  uint32_t s = symbol_of(procedure_symbols_, p, SymbolKind::kProcedure, proc.name);
  uint64_t at = tree_.position(node).offset;
  const NameToken* name = name_at_or_after(at, proc.name, true);
  if (!name) return s;
  symbols_[s].at = name_span(name);
  symbols_[s].name = std::string(text_.substr(name->offset, name->length));
  symbols_[s].extent = {line_begin(at), statement_end()};
  occur(symbols_[s].at, s, true);
  // The parameters are the names after it on its line, in order.
  uint64_t from = name->offset + name->length;
  for (uint32_t i = proc.first_param; i < proc.first_param + proc.param_count && i < program_.params.size(); i++) {
    const NameToken* t = name_at_or_after(from, program_.params[i].name, true);
    if (!t) break;
    uint32_t param = new_symbol(SymbolKind::kParam, program_.params[i].name, name_span(t), s, i);
    if (param_symbols_.size() <= i) param_symbols_.resize(i + 1, 0);
    param_symbols_[i] = param;
    scoped_[key(s, program_.params[i].name)] = param;
    symbols_[s].parts.push_back(param);
    occur(name_span(t), param, true);
    from = t->offset + t->length;
  }
  return s;
}

uint32_t Reader::define_type_symbol(NodeRef node) {
  uint32_t t = TypeView(tree_, node).type();
  if (!t || t >= program_.types.size()) return 0;
  uint32_t id = program_.types[t].name;
  uint64_t at = tree_.position(node).offset;
  const NameToken* name = name_at_or_after(at, id, true);
  if (!name) return 0;
  uint32_t s = symbol_of(type_symbols_, t, SymbolKind::kType, id);
  symbols_[s].at = name_span(name);
  symbols_[s].name = std::string(text_.substr(name->offset, name->length));
  symbols_[s].extent = {line_begin(at), statement_end()};
  occur(symbols_[s].at, s, true);
  return s;
}

void Reader::define_variable_symbol(NodeRef node, uint32_t scope, Kind parent) {
  uint32_t v = DimView(tree_, node).variable();
  if (!v || v >= program_.variables.size()) return;
  const bdim& var = program_.variables[v];
  bool member = parent == K_TYPE;
  if (member && !scope) return;  // a TYPE that was not made
  uint64_t at = tree_.position(node).offset;
  const NameToken* name = name_at_or_after(at, var.name, true);
  if (!name) return;
  SymbolKind kind = member ? SymbolKind::kMember
                    : scope && symbols_[scope].kind == SymbolKind::kProcedure ? SymbolKind::kLocal
                                                                               : SymbolKind::kGlobal;
  uint32_t s = new_symbol(kind, var.name, name_span(name), scope, v);
  if (variable_symbols_.size() <= v) variable_symbols_.resize(v + 1, 0);
  variable_symbols_[v] = s;
  occur(name_span(name), s, true);
  if (member)
    symbols_[scope].parts.push_back(s);
  else
    scoped_[key(kind == SymbolKind::kLocal ? scope : 0, var.name)] = s;
  // AS name: the TYPE it is of.
  if (var.type && var.type < type_symbols_.size() && type_symbols_[var.type]) {
    uint32_t type = type_symbols_[var.type];
    if (const NameToken* t = last_name_of_line(at, symbols_[type].id)) occur(name_span(t), type, false);
  }
}

void Reader::use_term(NodeRef node, uint32_t scope, Kind parent) {
  TermView term(tree_, node);
  const bnode& n = tree_[node];
  if (!term.is_name() || (n.flags & (F_CONSTANT | F_MEMBER))) return;
  uint32_t id = term.name();
  uint64_t at = tree_.position(node).offset;
  Span span{at, at + ctx_.names.size(id)};
  uint32_t symbol = 0;
  if (uint32_t v = term.variable()) {
    symbol = v < variable_symbols_.size() ? variable_symbols_[v] : 0;
  } else if (uint32_t p = term.param()) {
    symbol = p < param_symbols_.size() ? param_symbols_[p] : 0;
  } else if ((term.decl() & kDeclKind) == D_PROCEDURE) {
    uint32_t p = term.decl() & ~kDeclKind;
    if (p < program_.procedures.size()) symbol = symbol_of(procedure_symbols_, p, SymbolKind::kProcedure, id);
  } else if (parent == K_FOR) {
    // The loop variable, looked up as FOR looks it up; its node stands
    // where the FOR does.
    const NameToken* t = name_at_or_after(at, id, true);
    if (!t) return;
    occur(name_span(t), in_scope(scope, id), false);
    return;
  } else if (parent == K_ON_GOTO) {
    label_uses_.push_back({span, scope, id});
    return;
  }
  occur(span, symbol, false);
  if (term.variable()) use_members(node, term.variable());
}

// a.b.c: each member in the TYPE of the one before it.
void Reader::use_members(NodeRef owner, uint32_t variable) {
  uint32_t type = program_.variables[variable].type;
  for (NodeRef m = TermView(tree_, owner).member(); m && type; m = TermView(tree_, m).member()) {
    uint32_t id = TermView(tree_, m).name();
    uint32_t found = find_member(front_, type, id);
    if (!found || found >= variable_symbols_.size()) return;
    uint64_t at = tree_.position(m).offset;
    occur({at, at + ctx_.names.size(id)}, variable_symbols_[found], false);
    type = program_.variables[found].type;
  }
}

}  // namespace

void read_document(Analysis& analysis, const std::string& file_name) {
  Reader reader(analysis, analysis.diagnostics_, analysis.symbols_, analysis.occurrences_, *analysis.program_);
  reader.run(file_name);
}

}  // namespace bas2c::lsp
