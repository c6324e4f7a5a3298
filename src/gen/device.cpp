// Device runtime calls with a shape of their own: MUSIC, KEYCLICK, MENU.
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

namespace {

struct bmusic : bnode {
  int operation = 0;  // 0 with or without a value, 1 PLAY, 2 STOP
  int foreground = 0;
  bmusic() : bnode(K_MUSIC) {}
  void plan(Context&, Plan& p) override {
    p.textf("_music(%d,%d,", operation, foreground);
    if (first_child)
      p.node(first_child);
    else
      p.text("NULL");
    p.text(")");
  }
};

struct bkeyclick : bnode {
  int enabled = 0;
  bkeyclick() : bnode(K_KEYCLICK) {}
  void plan(Context&, Plan& p) override { p.textf("_keyclick(%d)", enabled); }
};

// MENU and MENUXY: the position, the variable that receives the choice,
// the items, and NULL after the last.
struct bmenu : bnode {
  const char* variable = "";
  bool by_ref = false;       // the variable is a BY_REF parameter: a pointer
  bool at_position = false;  // MENUXY: the first two children are x and y
  bmenu() : bnode(K_MENU) {}
  void plan(Context&, Plan& p) override {
    bnode* items = first_child;
    if (at_position) {
      p.text("_menu(");
      p.node(first_child);
      p.text(",");
      p.node(first_child->next);
      p.textf(by_ref ? ", &(*%s)" : ", &%s", variable);
      items = first_child->next->next;
    } else {
      p.textf(by_ref ? "_menu(1000, 1000, &(*%s)" : "_menu(1000, 1000, &%s", variable);
    }
    for_each_item(items, [&](bnode* item) {
      p.text(",");
      p.node(item);
    });
    p.text(",NULL)");
  }
};

}  // namespace

bnode* make_music(Context& ctx, int operation, int foreground, bnode* value) {
  bmusic* m = ctx.make<bmusic>();
  m->operation = operation;
  m->foreground = foreground;
  if (value) m->add_child(value);
  return m;
}

bnode* make_keyclick(Context& ctx, int enabled) {
  bkeyclick* k = ctx.make<bkeyclick>();
  k->enabled = enabled;
  return k;
}

bnode* make_menu(Context& ctx, const char* variable, bnode* items) {
  bmenu* m = ctx.make<bmenu>();
  m->variable = variable;
  m->by_ref = by_ref_param_named(ctx, variable) != nullptr;
  m->add_child(items);
  return m;
}

bnode* make_menuxy(Context& ctx, bnode* x, bnode* y, const char* variable, bnode* items) {
  bmenu* m = ctx.make<bmenu>();
  m->variable = variable;
  m->by_ref = by_ref_param_named(ctx, variable) != nullptr;
  m->at_position = true;
  m->add_child(x);
  m->add_child(y);
  m->add_child(items);
  return m;
}

}  // namespace bas2c
