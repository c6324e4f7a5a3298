// The program node: the frame of the C file around the translated program.
#include <ctime>
#include <vector>

#include "driver/driver.h"
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

bprogram* make_program(Context& ctx, const char* name) {
  bprogram* p = ctx.make<bprogram>();
  p->name = ctx.copy(name);
  p->ctx = &ctx;
  return p;
}

// Keeps the name indexes of the program's children: the first declaration
// of a name wins, as in a walk over the children in order.
void bprogram::add_child(bnode* child) {
  bnode::add_child(child);
  switch (child->kind) {
    case K_DIM:
      ctx->globals.add(static_cast<bdim*>(child)->name, child);
      break;
    case K_TYPE:
      ctx->types.add(static_cast<btype*>(child)->name, child);
      break;
    case K_FUNCTION:
      ctx->procedures.add(static_cast<bfunction*>(child)->name, child);
      break;
    default:
      break;
  }
}

void bprogram::child_unlinked(bnode* child) {
  if (child->kind == K_FUNCTION) ctx->procedures.remove(static_cast<bfunction*>(child)->name, child);
}

namespace {

std::string header(Context& ctx, const char* name) {
  time_t now = ctx.fixed_time ? ctx.fixed_time : time(nullptr);
  char date[64];
  struct tm local;
  localtime_r(&now, &local);
  strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y\n", &local);
  std::string text = "/***************************************************\n";
  text += format_text("/* Program translated by krn Version %s\n", version_text);
  text += "/* Free software: use, copy and change it under the terms in its README.\n";
  text += "/* Written by the bas2c developers.\n";
  text += "/*\n";
  text += "/* Program ";
  // A "*/" in the name would end the comment.
  for (const char* c = name; *c; c++) {
    text += *c;
    if (c[0] == '*' && c[1] == '/') text += '\\';
  }
  text += " converted ";
  text += date;
  text += "/****************************************************/\n";
  return text;
}

std::string globals(Context& ctx) {
  const Options& o = ctx.opt;
  return format_text(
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
}

}  // namespace

void bprogram::plan(Context& ctx, Plan& p) {
  p.copy(header(ctx, name));
  p.copy(globals(ctx));
  if (!ctx.onmessage) p.text("void onmessage(long cyid, int msgno, char *buffer)\n{}\n");
  // Declarations, structures and OUTLINE text in source order, then the
  // prototypes and definitions of the procedures.
  for (bnode* c = first_child; c; c = c->next)
    if (c->kind == K_DIM || c->kind == K_TYPE || c->kind == K_OUTLINE) p.node(c);
  for (bnode* c = first_child; c; c = c->next)
    if (c->kind == K_FUNCTION) p.copy(static_cast<bfunction*>(c)->prototype());
  for (bnode* c = first_child; c; c = c->next)
    if (c->kind == K_FUNCTION) p.node(c);
  p.text("main() {\n");
  p.textf("TRACE(\"Created by KRN Version %s\");\n", version_text);
  p.text("_init_krn();\n");
  p.textf("_escape_=%d;\n_help_=%d;\n_multitask_=%d;\n", ctx.opt.escape, ctx.opt.help, ctx.opt.multitask);
  for (bnode* c = first_child; c; c = c->next) {
    if (c->kind == K_DIM)
      static_cast<bdim*>(c)->allocate(ctx, p);
    else if (c->kind != K_FUNCTION && c->kind != K_TYPE && c->kind != K_OUTLINE)
      p.node(c);
  }
  p.text("_destroy_krn();\nreturn 0;\n}\n");
}

}  // namespace bas2c
