// The C file: its sections, filled as finished pieces of the program come,
// and the frame around them (header comment, include line, the runtime's
// global settings, prototypes, main), put together at the end.
#include <algorithm>
#include <ctime>

#include "gen/gen.h"

namespace bas2c {

namespace {

// Written before each recorded escape position that falls in an emitted range, and only when
// `opt.escape` is 1 (see `put_text`).
const char kEscapeCheck[] = "_escape(0);\n";

std::string header(const Context& ctx) {
  // A nonzero `fixed_time` replaces the clock, so the date in the header is the same on every run.
  time_t now = ctx.fixed_time ? ctx.fixed_time : time(nullptr);
  char date[64];
  struct tm local;
  localtime_r(&now, &local);
  // The format ends in a newline, so the date finishes the "converted" line.
  strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y\n", &local);
  std::string text = "/***************************************************\n";
  text += format_text("/* Program translated by krn Version %s\n", kVersionText);
  text += "/* Free software: use, copy and change it under the terms in its README.\n";
  text += "/* Written by the bas2c developers.\n";
  text += "/*\n";
  text += "/* Program ";
  // A "*/" in the name would end the comment.
  const std::string& name = ctx.program_name;
  for (size_t i = 0; i < name.size(); i++) {
    text += name[i];
    if (name[i] == '*' && i + 1 < name.size() && name[i + 1] == '/') text += '\\';
  }
  text += " converted ";
  text += date;
  text += "/****************************************************/\n";
  return text;
}

std::string globals(const Context& ctx) {
  const Options& o = ctx.opt;
  std::string text = format_text(
      "#include \"krnuser.h\"\n"
      "int _true=1;\n"
      "int _true_=1;\n"
      "int _false_=0;\n"
      "int _c_coords=%d;\n"
      "int _n_sprites=%d;\n"
      "int _n_3dsprites=%d;\n"
      "int _n_rooms=%d;\n"
      "int error=0;\n"
      "int _show_=%d;\n"
      "int krn_decimals=2;\n"
      "int _escape_=1;\n"
      "int _help_=1;\n"
      "int _multitask_=%d;\n",
      o.c_coords, o.sprites, o.d3sprites, o.d3rooms, o.show, o.multitask);
  // The empty `onmessage` handler is written only when `ctx.onmessage` is false.
  if (!ctx.onmessage) text += "void onmessage(long cyid, int msgno, char *buffer)\n{}\n";
  return text;
}

std::string main_head(const Context& ctx) {
  // Opens `main`, which `finish` closes with `_destroy_krn()` and `return 0` after the main
  // section.
  return format_text("main() {\nTRACE(\"Created by KRN Version %s\");\n_init_krn();\n_escape_=%d;\n_help_=%d;\n"
                     "_multitask_=%d;\n",
                     kVersionText, ctx.opt.escape, ctx.opt.help, ctx.opt.multitask);
}

}  // namespace

Output::Output(Context& ctx, Tree& tree, Program& program) : gen_{ctx, tree, program}, program_(program) {}

bool Output::write_what(NodeRef root, int what, Target into, GenError& error) {
  // `kPiece` writes the node as a statement. Any other `what` treats the root as a DIM and writes
  // its variable, as an allocation for `kAllocation` and as a declaration otherwise.
  if (what == kPiece) return write_piece(gen_, root, into, error);
  write_line_directive(gen_, gen_.tree.position(root), into.text);
  return write_variable(gen_, DimView(gen_.tree, root).variable(), what == kAllocation, into, error);
}

void Output::write_into(Section& s, NodeRef root, bool held, int what) {
  // Once a section has failed, `put_section` emits only its text up to `error.at`, so later pieces
  // would never be seen.
  if (s.error.failed) return;  // nothing after an error is written
  if (held) {
    // A variable's size is kept for the run; the piece's other nodes are kept
    // for it by the front end.
    s.held.push_back({s.text.size(), root, what});
    return;
  }
  write_what(root, what, Target{s.text, s.escapes}, s.error);
}

void Output::statement(NodeRef root, bool held) { write_into(main_, root, held, kPiece); }

void Output::declaration(NodeRef root, bool held) {
  // A variable is declared, and allocated at its place among the statements.
  if (gen_.tree[root].kind == K_DIM) {
    // A DIM goes to two sections: its declaration among the declarations, and its allocation in
    // the main text at the statement's place.
    write_into(declarations_, root, held, kDeclaration);
    write_into(main_, root, held, kAllocation);
  } else {
    write_into(declarations_, root, held, kPiece);
  }
}

void Output::procedure(NodeRef root, bool held) {
  uint32_t p = ProcedureView(gen_.tree, root).procedure();
  // `procedures_` is indexed by procedure number and grows on demand. Slots for procedures not yet
  // seen stay empty.
  if (procedures_.size() <= p) procedures_.resize(p + 1);
  ProcedureText& t = procedures_[p];
  if (held) {
    t.held = root;
    return;
  }
  // All written procedures share `procedure_text_`. Each one keeps only its [begin, end) range in
  // it.
  t.begin = procedure_text_.size();
  GenError error;
  if (!write_piece(gen_, root, Target{procedure_text_, procedure_escapes_}, error)) {
    procedure_errors_.push_back(std::move(error));
    // Stores the error's index plus one, so 0 means no error. `finish` reads
    // `procedure_errors_[t.error - 1]`.
    t.error = static_cast<uint32_t>(procedure_errors_.size());
  }
  t.end = procedure_text_.size();
}

// Hands on text[begin, end) with the escape checks that fall in it.
void Output::put_text(const Buffer& text, const std::vector<size_t>& escapes, size_t begin, size_t end,
                      const Emit& emit) {
  size_t at = begin;
  if (gen_.ctx.opt.escape == 1) {
    for (auto e = std::lower_bound(escapes.begin(), escapes.end(), begin); e != escapes.end() && *e < end; ++e) {
      text.each_piece(at, *e, emit);
      emit(kEscapeCheck);
      at = *e;
    }
  }
  text.each_piece(at, end, emit);
}

// Hands on a section: its text with the held pieces written into their
// places, up to its first error.
bool Output::put_section(Section& s, const Emit& emit, GenError& error) {
  size_t at = 0;
  // A failed section stops at its error offset. Text after that point is never emitted.
  size_t stop = s.error.failed ? s.error.at : s.text.size();
  for (const Section::Held& h : s.held) {
    // A held piece lying after the stop is dropped. One lying exactly at the stop is still
    // written.
    if (h.at > stop) break;
    put_text(s.text, s.escapes, at, h.at, emit);
    at = h.at;
    Buffer piece;
    std::vector<size_t> escapes;
    GenError piece_error;
    type_early_calls(gen_.tree, program_,
                     h.what == kPiece ? h.root : program_.variables[DimView(gen_.tree, h.root).variable()].size);
    bool ok = write_what(h.root, h.what, Target{piece, escapes}, piece_error);
    put_text(piece, escapes, 0, piece.size(), emit);
    // The failed piece's partial text has already been emitted before the section stops.
    if (!ok) {
      error = piece_error;
      return false;
    }
  }
  put_text(s.text, s.escapes, at, stop, emit);
  if (s.error.failed) {
    error = s.error;
    return false;
  }
  return true;
}

// Emits header, globals, declarations, prototypes, procedures, `main`'s head, the main section and
// the closing lines, in that order. The first error stops the output and copies its message and
// diag out.
bool Output::finish(const Emit& emit, std::string& message, std::string& diag) {
  const Context& ctx = gen_.ctx;
  GenError error;
  auto failed = [&] {
    message = error.message;
    diag = error.diag;
    return false;
  };
  emit(header(ctx));
  emit(globals(ctx));
  if (!put_section(declarations_, emit, error)) return failed();
  // Prototypes, then the procedures, in program order.
  std::string prototypes;
  for (const ProcedureEntry& e : program_.order)
    if (!e.moved) prototypes += prototype(gen_, e.procedure);
  emit(prototypes);
  for (const ProcedureEntry& e : program_.order) {
    if (e.moved) continue;
    const bfunction& f = program_.procedures[e.procedure];
    // A procedure that is still a placeholder was called but never defined. This ends the output
    // with `M_NEVER_DEFINED`.
    if (f.state == bfunction::kPlaceholder) {
      error.failed = true;
      error.message = message_text(M_NEVER_DEFINED, ctx.file_name.c_str(), 0, ctx.names.text(f.name));
      return failed();
    }
    ProcedureText& t = procedures_[e.procedure];
    // A held procedure is written only now, after its early calls are typed.
    if (t.held) {
      Buffer piece;
      std::vector<size_t> escapes;
      type_early_calls(gen_.tree, program_, t.held);
      bool ok = write_piece(gen_, t.held, Target{piece, escapes}, error);
      put_text(piece, escapes, 0, piece.size(), emit);
      if (!ok) return failed();
      continue;
    }
    if (t.error) {
      error = procedure_errors_[t.error - 1];
      // The failed procedure's text is emitted up to its error point before stopping.
      put_text(procedure_text_, procedure_escapes_, t.begin, error.at, emit);
      return failed();
    }
    put_text(procedure_text_, procedure_escapes_, t.begin, t.end, emit);
  }
  emit(main_head(ctx));
  if (!put_section(main_, emit, error)) return failed();
  emit("_destroy_krn();\nreturn 0;\n}\n");
  return true;
}

}  // namespace bas2c
