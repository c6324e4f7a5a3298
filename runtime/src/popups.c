/* Menus and dialogs drawn on the screen, as the device shows them: a box
   with a black frame over what the program drew, the items of a menu one
   a row with the chosen one in white on black, a dialog's question with
   the string being edited or the keys that answer it. The screen under
   the box is kept and put back when the menu or dialog closes, so the
   program's own picture is left as it was. The menu of MENU and FILELIST
   is answered from the keys while it is shown. */
#include <stdio.h>
#include <stdlib.h>

#include "keys.h"
#include "popups.h"
#include "screen.h"
#include "util.h"

#define PAD 2    /* pixels between the frame and the text */
#define FRAME 1  /* the frame's width */

static unsigned char *under; /* page 0 before the box, NULL when none is shown */

/* The box is drawn anew over what was under it. */
static void open_box(void) {
  if (under) krn_screen_restore(under);
  under = krn_screen_save();
}

void krn_popup_close(void) {
  krn_screen_restore(under);
  under = NULL;
}

static void framed_box(int x, int y, int w, int h) {
  krn_screen_box(x, y, x + w - 1, y + h - 1, BLACK);
  krn_screen_box(x + FRAME, y + FRAME, x + w - 1 - FRAME, y + h - 1 - FRAME, WHITE);
}

/* Where a box of `size` starts: at `at` when that is on the screen, else
   centred, and moved so that it fits where it can. */
static int place(int at, int size, int screen) {
  if (at < 0 || at >= screen) at = (screen - size) / 2;
  if (at + size > screen) at = screen - size;
  return at < 0 ? 0 : at;
}

static int clamp_int(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

/* As many rows as fit the screen, those around the chosen item when not
   all of them fit. */
void krn_popup_menu(int x, int y, const char *const *items, int count, int chosen) {
  if (count <= 0) return;
  open_box();
  int screen_w = krn_screen_width(), screen_h = krn_screen_height();
  int row = krn_screen_label_height();
  int rows = clamp_int((screen_h - 2 * (FRAME + PAD)) / row, 1, count);
  int first = clamp_int(chosen - 1 - (rows - 1) / 2, 0, count - rows);
  int widest = 0;
  for (int i = 0; i < count; i++) {
    int w = krn_screen_label_width(items[i]);
    if (w > widest) widest = w;
  }
  int w = clamp_int(widest + 2 * (FRAME + PAD), 1, screen_w), h = rows * row + 2 * (FRAME + PAD);
  int bx = place(x, w, screen_w), by = place(y, h, screen_h);
  framed_box(bx, by, w, h);
  for (int i = 0; i < rows; i++) {
    int item = first + i, top = by + FRAME + PAD + i * row;
    int selected = item == chosen - 1;
    if (selected) krn_screen_box(bx + FRAME, top, bx + w - 1 - FRAME, top + row - 1, BLACK);
    krn_screen_label(bx + FRAME + PAD, top, items[item], selected ? WHITE : BLACK);
  }
}

/* Two rows: the question, then the answer so far with a cursor in a
   frame, or the keys of a yes or no. */
void krn_popup_dialog(const char *question, const char *answer) {
  open_box();
  int screen_w = krn_screen_width(), screen_h = krn_screen_height();
  int row = krn_screen_label_height();
  struct krn_buf second = {0};
  if (answer) {
    krn_buf_adds(&second, answer);
    krn_buf_addc(&second, '_');
  } else {
    krn_buf_adds(&second, "Enter: yes  Esc: no");
  }
  int widest = krn_screen_label_width(question), second_w = krn_screen_label_width(second.text) + 2 * FRAME;
  if (second_w > widest) widest = second_w;
  int w = clamp_int(widest + 2 * (FRAME + PAD), 1, screen_w), h = 2 * row + 2 * (FRAME + PAD) + PAD;
  int bx = place(-1, w, screen_w), by = place(-1, h, screen_h);
  framed_box(bx, by, w, h);
  int text_x = bx + FRAME + PAD, top = by + FRAME + PAD;
  krn_screen_label(text_x, top, question, BLACK);
  int second_top = top + row + PAD;
  if (answer) {
    krn_screen_box(text_x - FRAME, second_top - FRAME, bx + w - 1 - FRAME - PAD + FRAME, second_top + row - 1 + FRAME,
                   DKGREY);
    krn_screen_box(text_x, second_top, bx + w - 1 - FRAME - PAD, second_top + row - 1, WHITE);
    krn_screen_label(text_x + FRAME, second_top, second.text, BLACK);
  } else {
    krn_screen_label(text_x, second_top, second.text, DKGREY);
  }
  krn_buf_free(&second);
}

/* ------------------------------------------------------------------------
   The menu answered from the keys, drawn at (x, y) while it waits for
   them; when the keys come from the terminal, it is also shown on
   standard error. */

int krn_choose(int x, int y, const char *const *items, int count, int initial) {
  if (count <= 0) return 0;
  int chosen = initial >= 1 && initial <= count ? initial : 1;
  if (krn_keys_interactive()) {
    struct krn_buf b = {0};
    for (int i = 0; i < count; i++) krn_buf_printf(&b, "%d) %s\n", i + 1, items[i]);
    krn_buf_adds(&b, "(up/down and Enter, a digit, or Esc)\n");
    krn_keys_show(b.text);
    krn_buf_free(&b);
  }
  int result = -1;
  while (result < 0) {
    krn_popup_menu(x, y, items, count, chosen);
    int k = krn_key_wait("MENU");
    if (k == KEY_UP) chosen = chosen > 1 ? chosen - 1 : count;
    else if (k == KEY_DOWN) chosen = chosen < count ? chosen + 1 : 1;
    else if (k == KEY_ENTER || k == KEY_SELECT) result = chosen;
    else if (k == KEY_ESC) result = 0;
    else if (k >= '1' && k <= '9' && k - '0' <= count) result = k - '0';
  }
  krn_popup_close();
  return result;
}
