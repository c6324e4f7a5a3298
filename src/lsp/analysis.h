// What the language server knows of one document: the translator's front
// end reads it, goes on after each error, and the index of its names is
// made from the pieces the front end hands on.
//
// After an error the rest of the line is left out and the front end reads
// on from the next line with every declaration and open block it has so
// far. A line that was to open or close a block and failed does so anyway
// where the front end can (an IF, ELSEIF, WHILE, FOR, TYPE, FUNCTION or
// SUB is opened with a neutral head; NEXT, WEND, END IF, END TYPE and END
// FUNCTION/SUB close their block and the blocks left open inside it), so
// that the errors after it are those of the lines themselves. The first
// error is the one bas2c reports; at most kMostErrors are reported.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/base.h"
#include "lsp/text.h"
#include "tree/tree.h"

namespace bas2c::lsp {

// Byte offsets of the text the analysis read, from `begin` up to `end`.
struct Span {
  uint64_t begin = 0;  // the first byte
  uint64_t end = 0;    // after the last byte
  bool contains(uint64_t offset) const { return begin <= offset && offset <= end; }
};

// Something the editor shows about a place of the text.
struct Diagnostic {
  // A remark about another place, shown with the diagnostic.
  struct Note {
    Span at;           // where it is about
    std::string text;  // in words
  };
  Span at;                  // the token at fault
  bool warning = false;     // a warning; else an error
  std::string message;      // what bas2c's diagnostic says after "error:"
  std::vector<Note> notes;  // the notes it gives
};

// What a declared name is.
enum class SymbolKind { kGlobal, kLocal, kParam, kMember, kProcedure, kType, kLabel };

// A declared name: a variable, parameter, member, procedure, TYPE or label.
struct Symbol {
  SymbolKind kind;         // what it is
  std::string name;        // as written where it is declared
  uint32_t id = 0;         // its interned id, lower-cased
  Span at;                 // its name where it is declared; empty: not declared (a procedure called only)
  uint32_t scope = 0;      // the symbol it belongs to: the procedure of a local, parameter or label, the TYPE
                           // of a member; 0: the program
  uint32_t record = 0;     // its record in the program: variable, parameter, procedure or TYPE
  Span extent;             // a procedure or TYPE: from its first line to its END; else its name
  std::vector<uint32_t> parts;  // a procedure's parameters and a TYPE's members, in order
};

// A name written in the text, and the symbol it stands for.
struct Occurrence {
  Span at;                   // the name
  uint32_t symbol;           // what it stands for
  bool declaration = false;  // where it is declared
};

// An offer of completion.
struct Completion {
  std::string label;   // the word offered
  enum Kind { kKeyword, kVariable, kProcedure, kType, kMember, kLabel, kParam } kind;
  std::string detail;  // a short description
};

class Analysis;
void read_document(Analysis& analysis, const std::string& file_name);

class Analysis {
 public:
  // The errors reported, at most; the rest of the text is not checked.
  static constexpr size_t kMostErrors = 100;
  // The words offered at once, at most.
  static constexpr size_t kMostOffers = 1000;

  // The front end's records of the document (lsp/reader.h).
  struct Program;

  // Reads `text`, named `file_name` in messages.
  Analysis(std::string_view text, const std::string& file_name);
  ~Analysis();

  // The text as read (carriage returns before line feeds left out).
  const Lines& lines() const { return lines_; }
  const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
  const std::vector<Symbol>& symbols() const { return symbols_; }  // entry 0 is none
  const std::vector<Occurrence>& occurrences() const { return occurrences_; }  // by offset

  // The name written at `offset` (also just after it), or null.
  const Occurrence* occurrence_at(uint64_t offset) const;
  // The symbol whose name stands at `offset`, or 0.
  uint32_t symbol_at(uint64_t offset) const;
  // A procedure's head as it would be written: SUB name(a AS INT).
  std::string signature(uint32_t symbol) const;
  // Every place of the symbol's name, its declaration first when asked.
  std::vector<Span> places_of(uint32_t symbol, bool with_declaration) const;
  // What hovering over the symbol shows, in Markdown.
  std::string hover(uint32_t symbol) const;
  // The words that may be written at `offset`: the members of a record
  // after "name.", else keywords and the names in scope there.
  std::vector<Completion> complete(uint64_t offset) const;
  // The symbols of the document's outline: procedures, TYPEs and labels of
  // the main program; the labels of a procedure and a TYPE's members are
  // among its parts.
  std::vector<uint32_t> outline() const;

 private:
  friend void read_document(Analysis& analysis, const std::string& file_name);
  std::string describe(uint32_t symbol) const;
  uint32_t type_symbol(uint32_t type) const;
  std::string datatype_text(int datatype, uint32_t type) const;
  uint32_t enclosing_procedure(uint64_t offset) const;
  uint32_t find_in_scope(uint32_t id, uint64_t offset) const;
  std::vector<Completion> complete_members(uint64_t offset) const;

  Lines lines_;                            // the text as read
  std::vector<Diagnostic> diagnostics_;    // errors and warnings, the first error first
  std::vector<Symbol> symbols_;            // every declared name
  std::vector<Occurrence> occurrences_;    // every name written, by offset
  std::unique_ptr<Program> program_;       // the declarations of the front end
  std::vector<uint32_t> type_symbols_;     // the symbol of each TYPE record
};

}  // namespace bas2c::lsp
