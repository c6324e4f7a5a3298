// C generation: the writers of every construct, the walk that runs them
// with a stack of its own, and the sections of the C file that finished
// pieces of the program are written into.
#pragma once

#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/base.h"
#include "tree/tree.h"

namespace bas2c {

// A generation error: where the C text stops, and the message.
struct GenError {
  bool failed = false;    // an error was found
  size_t at = 0;          // the C text before it, in bytes of its buffer
  std::string message;    // the whole message, with its line ends
  std::string diag;       // diagnostic text written before it (a dump)
};

// The steps of one node's C text: texts, and the nodes whose own steps come
// in their place.
class Plan {
 public:
  struct Step {
    enum Kind : uint8_t { kText, kNode, kStatement, kConverted, kLeaveFor, kEscape, kFail };
    Kind kind;
    int8_t datatype;        // kConverted: the datatype the node is converted to
    NodeRef node;           // kNode, kStatement (a node that begins a line of its own), kConverted
    std::string_view text;  // kText; kFail: the message
  };

  // A text that lives as long as the piece: a literal, a node's text.
  void text(std::string_view lasting) { steps.push_back({Step::kText, 0, 0, lasting}); }
  template <size_t N>
  void text(const char (&literal)[N]) {
    text(std::string_view(literal, N - 1));
  }
  // A text made for the plan.
  void copy(std::string_view s);
  // A number, in decimal, with at least `digits` digits.
  void number(long value, int digits = 1);
  // The node's own text.
  void node(NodeRef n) { steps.push_back({Step::kNode, 0, n, {}}); }
  // The node converted to a datatype as an assignment converts it
  // (kAsTheyAre: unconverted).
  void converted(NodeRef n, int datatype) { steps.push_back({Step::kConverted, static_cast<int8_t>(datatype), n, {}}); }
  // A statement: a node whose text begins a line, which a line directive
  // may name.
  void statement(NodeRef n) { steps.push_back({Step::kStatement, 0, n, {}}); }
  // The node and each sibling after it, statements.
  void each(const Tree& tree, NodeRef first);
  // The end of a FOR loop's text: the loop depth goes back down.
  void leave_for() { steps.push_back({Step::kLeaveFor, 0, 0, {}}); }
  // The escape check of a loop, "_escape(0);\n", written when the option
  // holds at the end of the program.
  void escape() { steps.push_back({Step::kEscape, 0, 0, {}}); }
  // Ends the piece here with a message. The front end refuses every
  // program a writer could not write; what is left are internal faults,
  // named at line 0.
  void fail(const Context& ctx, Message m, ...);

  // Drops the steps and the texts made for them.
  void clear() {
    steps.clear();
    used_ = 0;
    large_.clear();
  }

  std::vector<Step> steps;  // in order
  std::vector<Step> todo;   // the steps the walk has still to run, the next last

 private:
  char* room(size_t size);  // space for a text made for the plan
  static constexpr size_t kBlock = size_t(1) << 16;
  std::vector<std::unique_ptr<char[]>> blocks_;  // texts made for the plan, reused after clear()
  size_t used_ = 0;                              // bytes taken, across the blocks
  std::vector<std::unique_ptr<char[]>> large_;   // texts larger than a block, until clear()
};

// The state of the writers while they write one piece.
struct Gen {
  Context& ctx;           // the options, the names
  Tree& tree;             // the nodes
  const Program& program; // the declarations
  int for_depth = 0;      // FOR loops being written: numbers the step variables
  Buffer* out = nullptr;  // the text being written, whose last character the writers see
  Plan plan = {};         // the steps being run, kept for the next piece
};

// The datatype argument of Plan::converted that converts nothing.
constexpr int kAsTheyAre = -1;
// The conversion an operand of `datatype` needs to stand for a value of
// `to`: "fixed_from_int(" or "fixed_to_int(" where one side is fixed and
// the other not, else null.
const char* conversion_to(int to, int datatype);

// Where a piece's text goes: its buffer, and the offsets of the escape
// checks in it.
struct Target {
  Buffer& text;                 // the C text
  std::vector<size_t>& escapes; // where "_escape(0);\n" goes
};

// Writes the C text of the subtree at `root` into `into`. False on a
// generation error, which `error` then describes.
bool write_piece(Gen& g, NodeRef root, Target into, GenError& error);
// The same for the declaration or the allocation of a variable.
bool write_variable(Gen& g, uint32_t variable, bool allocation, Target into, GenError& error);

// "#line N \"FILE\"" for a position, when line directives are asked for and
// the text is at the start of a line.
void write_line_directive(Gen& g, Position at, Buffer& out);

// The writers, one per construct; the kind table names them.
using Writer = void (*)(Gen& g, NodeRef n, Plan& p);
#define KIND(e, name, writer) void writer(Gen& g, NodeRef n, Plan& p);
#include "tree/kinds.def"
#undef KIND

// Pieces of writers that more than one construct uses.
void plan_allocation(Gen& g, uint32_t variable, Plan& p);
void plan_declaration(Gen& g, uint32_t variable, Plan& p);
// The size a dynamic array was given by its DIM: its companion "__name".
void plan_kept_size(Gen& g, const bdim& v, Plan& p);
std::string prototype(const Gen& g, uint32_t procedure);

// The C file being made: its sections fill as finished pieces come; the
// whole text is put together at the end.
class Output {
 public:
  Output(Context& ctx, Tree& tree, Program& program);
  // A top-level statement or block, for main.
  void statement(NodeRef root, bool held);
  // A program-level declaration: a DIM node (its declaration, and its
  // allocation in main), a TYPE or an OUTLINE line.
  void declaration(NodeRef root, bool held);
  // A procedure, at its END.
  void procedure(NodeRef root, bool held);
  // Hands the whole C file to `emit` piece by piece, or the text before the
  // first generation error, whose message (and dump) are then set. False on
  // an error.
  using Emit = std::function<void(std::string_view)>;
  bool finish(const Emit& emit, std::string& message, std::string& diag);

 private:
  // A section of the C file.
  struct Section {
    Buffer text;                  // what has been written
    std::vector<size_t> escapes;  // offsets of the escape checks
    struct Held {
      size_t at;        // where its text goes
      NodeRef root;     // the piece
      int what;         // kPiece, kDeclaration or kAllocation
    };
    std::vector<Held> held;       // pieces written at the end
    GenError error;               // the first error of the section
  };
  // A procedure's text in the procedures buffer.
  struct ProcedureText {
    size_t begin = 0, end = 0;    // its text
    NodeRef held = 0;             // or the node written at the end
    uint32_t error = 0;           // its error, 1 + an index into procedure_errors_; 0: none
  };
  enum { kPiece, kDeclaration, kAllocation };  // what of a piece is written
  void write_into(Section& s, NodeRef root, bool held, int what);
  bool write_what(NodeRef root, int what, Target into, GenError& error);
  bool put_section(Section& s, const Emit& emit, GenError& error);
  void put_text(const Buffer& text, const std::vector<size_t>& escapes, size_t begin, size_t end, const Emit& emit);

  Gen gen_;                             // the writers' state
  Program& program_;                    // the declarations
  Section declarations_;                // DIM, TYPE and OUTLINE at program level
  Section main_;                        // the statements of main
  Buffer procedure_text_;               // the text of every procedure
  std::vector<size_t> procedure_escapes_;
  std::vector<ProcedureText> procedures_;  // by procedure index
  std::vector<GenError> procedure_errors_; // the errors in procedures
};

}  // namespace bas2c
