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

void write_header(Context& ctx, const char* name) {
  Writer& w = *ctx.out;
  time_t now = ctx.fixed_time ? ctx.fixed_time : time(nullptr);
  char date[64];
  struct tm local;
  localtime_r(&now, &local);
  strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y\n", &local);
  w.put("/***************************************************\n");
  w.putf("/* Program translated by krn Version %s\n", version_text);
  w.put("/* Free software: use, copy and change it under the terms in its README.\n");
  w.put("/* Written by the bas2c developers.\n");
  w.put("/*\n");
  w.put("/* Program ");
  w.put(name);
  w.put(" converted ");
  w.put(date);
  w.put("/****************************************************/\n");
}

void write_globals(Context& ctx) {
  Writer& w = *ctx.out;
  const Options& o = ctx.opt;
  w.put("#include \"krnuser.h\"\n");
  w.put("int _true=1;\n");
  w.put("int _true_=1;\n");
  w.put("int _false_=0;\n");
  w.putf("int _c_coords=%d;\n", o.c_coords);
  w.putf("int _n_sprites=%d;\n", o.sprites);
  w.putf("int _n_3dsprites=%d;\n", o.d3sprites);
  w.putf("int _n_rooms=%d;\n", o.d3rooms);
  w.put("int error=0;\n");
  w.putf("int _show_=%d;\n", o.show);
  w.put("int krn_decimals=2;\n");
  w.put("int _escape_=1;\n");
  w.put("int _help_=1;\n");
  w.putf("int _multitask_=%d;\n", o.multitask);
}

}  // namespace

void bprogram::generate(Context& ctx) {
  Writer& w = *ctx.out;
  write_header(ctx, name);
  write_globals(ctx);
  if (!ctx.onmessage) {
    w.put("void onmessage(long cyid, int msgno, char *buffer)\n");
    w.put("{}\n");
  }
  // Declarations, structures and OUTLINE text in source order, collecting
  // the procedures for their prototypes and definitions.
  std::vector<bfunction*> procedures;
  for (bnode* c = first_child; c; c = c->next) {
    if (c->kind == K_DIM || c->kind == K_TYPE || c->kind == K_OUTLINE)
      c->generate(ctx);
    else if (c->kind == K_FUNCTION)
      procedures.push_back(static_cast<bfunction*>(c));
  }
  for (bfunction* f : procedures) f->prototype(ctx);
  for (bfunction* f : procedures) f->generate(ctx);
  w.put("main() {\n");
  w.putf("TRACE(\"Created by KRN Version %s\");\n", version_text);
  w.put("_init_krn();\n");
  w.putf("_escape_=%d;\n", ctx.opt.escape);
  w.putf("_help_=%d;\n", ctx.opt.help);
  w.putf("_multitask_=%d;\n", ctx.opt.multitask);
  for (bnode* c = first_child; c; c = c->next) {
    if (c->kind == K_DIM)
      static_cast<bdim*>(c)->allocate(ctx);
    else if (c->kind != K_FUNCTION && c->kind != K_TYPE && c->kind != K_OUTLINE)
      c->generate(ctx);
  }
  w.put("_destroy_krn();\n");
  w.put("return 0;\n");
  w.put("}\n");
}

}  // namespace bas2c
