// Calls of the device runtime that follow one pattern: the function with
// its opening parenthesis, the arguments in order separated by ",", fixed
// texts for arguments left out, then ")". One table row per construct.
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

namespace {

// One row tells bcall::plan how to write a call. Positions are counted from 0, the node's children
// fill them in order, and any positions still short of arity take the fill texts.
struct CallRow {
  RuntimeCall id;
  const char* cls;      // the construct's class name, for reading
  // The node kind handed to the bexpr constructor.
  int kind;
  const char* head;     // function name and "("
  int arity;            // argument positions written
  // Indexed by position. A null entry leaves an empty argument between the commas.
  const char* fill[7];  // text for a position left out, or null
  // A position whose index is at least this value gets a leading "&". Because 0 means none,
  // position 0 is never passed by address. With 1, as in RC_3DGET, the first argument is a value
  // and the rest are addresses.
  int address_from;     // positions from here on are passed by address (0: none)
  // When set, plan writes only the head and ")", ignoring the children, arity, fill and tail.
  bool no_args;         // the call is written without arguments
  const char* tail;     // written after the arguments, before ")"
  // When set, the constructor gives the node DT_INT.
  bool int_value;       // a value of datatype int
  bool expr_print;      // shows the expression record's diagnostic line
};

// make_runtime_call indexes this array with the RuntimeCall value, so each row must sit at its own
// id. The static_assert below checks this at compile time.
constexpr CallRow rows[RC_COUNT] = {
    // Graphics
    {RC_LINE, "bline", K_LINE, "_line(", 4, {}, 0, false, "", false, false},
    {RC_POINT, "bpoint", K_POINT, "_point(", 2, {}, 0, false, "", false, false},
    {RC_RECT, "brect", K_RECT, "_rect(", 4, {}, 0, false, "", false, false},
    {RC_RECTFILL, "brectfill", K_RECTFILL, "_rectfill(", 4, {}, 0, false, "", false, false},
    {RC_CIRCLE, "bcircle", K_CIRCLE, "_circle(", 3, {}, 0, false, "", false, false},
    {RC_CIRCFILL, "bcircfill", K_CIRCFILL, "_circfill(", 3, {}, 0, false, "", false, false},
    {RC_CLS, "bcls", K_CLS, "_cls(", 0, {}, 0, true, "", false, false},
    {RC_INK, "bink", K_INK, "_ink(", 1, {}, 0, false, "", false, false},
    {RC_PAPER, "bpaper", K_PAPER, "_paper(", 1, {}, 0, false, "", false, false},
    {RC_FONT, "bfont", K_FONT, "_font(", 1, {}, 0, false, "", false, false},
    {RC_PAGE, "bpage", K_PAGE, "_page(", 1, {}, 0, false, "", false, false},
    {RC_PAGECOPY, "bpagecopy", K_PAGECOPY, "_pagecopy(", 6, {}, 0, false, "", false, false},
    // Sprites
    {RC_SPRITE, "bsprite", K_SPRITE, "_sprite(", 2, {nullptr, "NULL"}, 0, false, "", false, false},
    {RC_SPRITE_GET, "bsprite_get", K_SPRITE_GET, "_sprite_get(", 7, {}, 1, false, "", false, false},
    {RC_MOVE, "bmove", K_MOVE, "_move(", 5, {nullptr, nullptr, nullptr, "0", "0"}, 0, false, "", false, false},
    {RC_REDRAW, "bredraw", K_REDRAW, "_redraw(", 1, {"-1"}, 0, false, "", false, false},
    // 3D room engine
    {RC_3DROOM, "b3droom", K_3DROOM, "_3d_room(", 1, {}, 0, false, "", false, false},
    {RC_3DSPRITE, "b3dsprite", K_3DSPRITE, "_3d_sprite(", 2, {}, 0, false, "", false, false},
    {RC_3DREDRAW, "b3dredraw", K_3DREDRAW, "_3d_redraw(", 0, {}, 0, true, "", false, false},
    {RC_3DWALL, "b3dwall", K_3DWALL, "_3d_wall(", 5, {}, 0, false, "", false, false},
    {RC_3DMOVE, "b3dmove", K_3DMOVE, "_3d_move(", 4, {}, 0, false, "", false, false},
    {RC_3DRMOVE, "b3drmove", K_3DRMOVE, "_3d_rmove(", 4, {}, 0, false, "", false, false},
    {RC_3DGET, "b3dget", K_3DGET, "_3d_get(", 4, {}, 1, false, "", false, false},
    // Sound, feedback, scores, timing, messages
    {RC_BEEP, "bbeep", K_INK, "_beep(", 1, {}, 0, false, "", false, false},
    {RC_VIBRATE, "bvibrate", K_VIBRATE, "_vibrate(", 1, {}, 0, false, "", false, false},
    {RC_SCORE_UPDATE, "bscore", K_SCORE, "_update_high_scores(", 1, {}, 0, false, "", false, false},
    {RC_SCORE_SHOW, "bscore", K_SCORE, "_show_high_scores(", 0, {}, 0, true, "", false, false},
    {RC_WAIT, "bwait", K_WAIT, "_wait(", 1, {}, 0, false, "", false, false},
    {RC_SENDMESSAGE, "bsendmessage", K_SENDMESSAGE, "_msg_send(", 4, {}, 0, false, "", false, false},
    // Functions
    {RC_KEY, "bkey", K_KEY, "_key(", 1, {"0"}, 0, false, "", true, false},
    {RC_GETKEY, "bgetkey", K_GETKEY, "_getkey(", 0, {}, 0, true, "", true, false},
    {RC_CHAR, "bchar", K_CHAR, "_char(", 1, {}, 0, false, "", true, false},
    {RC_GETCHAR, "bgetchar", K_GETCHAR, "_getchar(", 0, {}, 0, true, "", true, false},
    {RC_COLLISION, "bcollision", K_COLLISION, "_collision(", 2, {}, 0, false, "", true, false},
    {RC_3DCOLLISION, "b3dcollision", K_3DCOLLISION, "_3d_collision(", 3, {}, 0, false, "", true, false},
    {RC_USERMENU, "busermenu", K_USERMENU, "_user_menu(", 2, {}, 0, false, "", true, false},
    {RC_TOCYID, "btocyid", K_TOCYID, "_tocyid(", 1, {}, 0, false, "", true, false},
    {RC_TOUSER, "btouser", K_TOUSER, "_touser(", 1, {}, 0, false, "", true, false},
    {RC_DIALOG, "bdialog", K_DIALOG, "_dialog(", 4, {nullptr, nullptr, "NULL", "0"}, 0, false, "", true, false},
    {RC_WRAP, "bwrap", K_WRAP, "_wrap(", 7, {}, 0, false, "", true, false},
    // Files and strings
    {RC_CLOSE, "bclose", K_CLOSE, "_close(", 1, {"-1"}, 0, false, "", false, false},
    {RC_EOF, "beof", K_EOF, "_eof(", 1, {}, 0, false, "", true, true},
    {RC_FINDFILE, "bfindfile", K_FINDFILE, "_findfile(", 1, {}, 0, false, "", false, false},
    {RC_NEXTFILE, "bnextfile", K_NEXTFILE, "_nextfile(", 1, {}, 0, false, "", true, false},
    {RC_FILELIST, "bfilelist", K_FILELIST, "_filelist(", 3, {}, 0, false, ",_ptr_main_module->m_process", true, false},
    {RC_EXISTS, "bexists", K_EXISTS, "File_exists(", 1, {}, 0, false, "", true, false},
    {RC_REMOVE, "bremove", K_REMOVE, "File_remove(", 1, {}, 0, false, "", false, false},
    {RC_RENAME, "brename", K_RENAME, "File_rename(", 2, {}, 0, false, "", false, false},
    {RC_LOAD, "bload", K_LOAD, "_load(", 1, {}, 0, false, "", false, false},
    {RC_MID, "bmid", K_MID, "_mid(", 4, {nullptr, nullptr, nullptr, "-1"}, 0, false, "", false, true},
    {RC_RIGHT, "bright", K_RIGHT, "_right(", 3, {}, 0, false, "", false, true},
    {RC_LEN, "blen", K_LEN, "strlen(", 1, {}, 0, false, "", true, false},
    {RC_TOKENIZE, "btokenize", K_TOKENIZE, "_tokenize(", 0, {}, 0, false, ",NULL", false, false},
};

// A row at the wrong index makes this false, and the build then stops.
constexpr bool rows_in_order() {
  for (int i = 0; i < RC_COUNT; i++)
    if (rows[i].id != i) return false;
  return true;
}
static_assert(rows_in_order(), "one row per RuntimeCall, in order");

// One node class serves every row.
struct bcall : bexpr {
  // Points into the constant rows table, which outlives every node.
  const CallRow* row;
  // Rows without int_value keep whatever datatype bexpr sets.
  explicit bcall(const CallRow* r) : bexpr(r->kind), row(r) {
    if (r->int_value) datatype = DT_INT;
  }

  // expr_print selects the expression record's diagnostic line; otherwise bnode's plain line is
  // printed.
  void print(Context& ctx) override {
    if (row->expr_print)
      bexpr::print(ctx);
    else
      bnode::print(ctx);
  }

  // Writes the head, then each child as an argument, then fill texts up to arity, then the tail
  // and ")". For example, RC_MOVE with children a, b, c gives _move(a,b,c,0,0).
  void plan(Context&, Plan& p) override {
    p.text(row->head);
    // Counts the positions written so far. It decides whether a comma is needed, whether "&"
    // applies and which fill entry comes next.
    int written = 0;
    if (!row->no_args) {
      auto write_arg = [&](bnode* arg) {
        if (written) p.text(",");
        if (row->address_from && written >= row->address_from) p.text("&");
        p.node(arg);
        written++;
      };
      // A K_LIST child is flattened so that each of its items takes a position of its own.
      for (bnode* c = first_child; c; c = c->next) {
        if (c->kind == K_LIST)
          for_each_item(c, write_arg);
        else
          write_arg(c);
      }
      // Runs only while the children fell short of arity. For example, RC_DIALOG with two children
      // writes ",NULL,0", giving _dialog(x,y,NULL,0).
      for (; written < row->arity; written++) {
        if (written) p.text(",");
        if (row->fill[written]) p.text(row->fill[written]);
      }
      // Follows the filled positions. RC_FILELIST, for instance, ends as
      // _filelist(a,b,c,_ptr_main_module->m_process).
      p.text(row->tail);
    }
    p.text(")");
  }
};

}  // namespace

// Null arguments are left out, so trailing optional arguments passed as null fall to the row's
// fill text. For example, RC_SPRITE given {x, nullptr} writes _sprite(x,NULL). A null in the
// middle shifts the later arguments one position left.
bnode* make_runtime_call(Context& ctx, RuntimeCall id, std::initializer_list<bnode*> args) {
  bcall* call = ctx.make<bcall>(&rows[id]);
  for (bnode* a : args)
    if (a) call->add_child(a);
  return call;
}

// A name that is not looked up, passed by address; a BY_REF parameter is a
// pointer already, written (*name).
bterm* address_name(Context& ctx, const char* name) {
  // The term is typed DT_INT. Its decl comes from by_ref_param_named, so the term can be written
  // in the BY_REF form.
  bterm* t = make_term(ctx, name, DT_INT, 0, 0);
  t->decl = by_ref_param_named(ctx, name);
  return t;
}

// The room takes position 0 and is passed by value. Names a, b and c take positions 1 to 3 and get
// "&" through RC_3DGET's address_from, giving _3d_get(room,&a,&b,&c).
bnode* make_3dget(Context& ctx, bnode* room, const char* a, const char* b, const char* c) {
  return make_runtime_call(ctx, RC_3DGET, {room, address_name(ctx, a), address_name(ctx, b), address_name(ctx, c)});
}

// The first argument is not checked as a target. The rest are checked, and RC_SPRITE_GET passes
// each of them by address.
bnode* make_sprite_get(Context& ctx, std::initializer_list<bnode*> args) {
  for (bnode* a : args)
    if (a != *args.begin()) check_target(ctx, "SPRITE_GET", a);
  return make_runtime_call(ctx, RC_SPRITE_GET, args);
}

}  // namespace bas2c
