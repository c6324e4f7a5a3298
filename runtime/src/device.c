/* Device features without a desktop counterpart: sprites, the 3D room
   engine, sound and vibration, the high-score table, menus (MENU and
   FILELIST) and dialogs (drawn on the screen and answered from the keys)
   and messages between devices (delivered to the
   program itself). Each call is written to the trace; the state is kept so
   that what the program reads back matches what it set. */
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "device.h"
#include "files.h"
#include "frames.h"
#include "keys.h"
#include "messages.h"
#include "popups.h"
#include "util.h"

#define MAX_OBJECTS 1024 /* sprites and 3D sprites beyond OPTION's count */
#define MAX_ITEMS 64     /* menu items taken */
#define HIGH_SCORES 10

struct sprite {
  int defined;
  int x, y, frame, flags;
};

struct sprite3d {
  int defined;
  int image;
  int x, y, z;
};

static struct sprite *sprites;
static int n_sprites;
static struct sprite3d *sprites3d;
static int n_sprites3d;
static int room;
static long high_scores[HIGH_SCORES];
static int n_high_scores;

static int count_of(int option) { return (option < 0 ? 0 : option > MAX_OBJECTS ? MAX_OBJECTS : option) + 1; }

void krn_device_start(void) {
  krn_device_stop();
  n_sprites = count_of(_n_sprites);
  sprites = krn_alloc((size_t)n_sprites * sizeof *sprites);
  n_sprites3d = count_of(_n_3dsprites);
  sprites3d = krn_alloc((size_t)n_sprites3d * sizeof *sprites3d);
  sprites3d[CAMERA].defined = 1;
}

void krn_device_stop(void) {
  free(sprites);
  free(sprites3d);
  sprites = NULL;
  sprites3d = NULL;
  n_sprites = n_sprites3d = 0;
  room = 0;
  n_high_scores = 0;
}

static void trace_ints(const char *name, int n, const int *values) {
  if (!krn_trace_on()) return;
  krn_trace_begin(name);
  for (int i = 0; i < n; i++) krn_trace_int(values[i]);
  krn_trace_end();
}

static struct sprite *sprite_at(int n) {
  if (n < 0 || n >= n_sprites) {
    krn_fail(ERR_ARGUMENT);
    return NULL;
  }
  return &sprites[n];
}

static struct sprite3d *sprite3d_at(int n) {
  if (n < 0 || n >= n_sprites3d) {
    krn_fail(ERR_ARGUMENT);
    return NULL;
  }
  return &sprites3d[n];
}

static void put(int *target, int value) {
  if (krn_valid_address(target)) *target = value;
}

/* v as an int; outside the range of an int the nearest end, with ERR_RANGE. */
static int saturate(long long v) {
  if (v >= INT32_MIN && v <= INT32_MAX) return (int)v;
  krn_fail(ERR_RANGE);
  return v > INT32_MAX ? INT32_MAX : INT32_MIN;
}

/* ------------------------------------------------------------------------
   Sprites: SPRITE_SIZE pixels square, not drawn on the screen. */

void _sprite(int n, const char *image) {
  if (krn_trace_on()) {
    krn_trace_begin("_sprite");
    krn_trace_int(n);
    krn_trace_str(image);
    krn_trace_end();
  }
  struct sprite *s = sprite_at(n);
  if (s) s->defined = image != NULL;
}

void _sprite_get(int n, int *x, int *y, int *w, int *h, int *frame, int *flags) {
  static const struct sprite none;
  const struct sprite *s = sprite_at(n);
  if (!s) s = &none;
  int size = s->defined ? SPRITE_SIZE : 0;
  int values[] = {s->x, s->y, size, size, s->frame, s->flags};
  put(x, values[0]);
  put(y, values[1]);
  put(w, values[2]);
  put(h, values[3]);
  put(frame, values[4]);
  put(flags, values[5]);
  if (krn_trace_on()) {
    krn_trace_begin("_sprite_get");
    krn_trace_int(n);
    krn_trace_results();
    for (int i = 0; i < 6; i++) krn_trace_int(values[i]);
    krn_trace_end();
  }
}

void _move(int n, int x, int y, int frame, int flags) {
  int args[] = {n, x, y, frame, flags};
  trace_ints("_move", 5, args);
  struct sprite *s = sprite_at(n);
  if (!s) return;
  s->x = x;
  s->y = y;
  s->frame = frame;
  s->flags = flags;
}

void _redraw(int n) {
  trace_ints("_redraw", 1, &n);
  krn_frame_point(); /* view: REDRAW shows a frame */
  if (n != -1 && n != -2) sprite_at(n);
}

int _collision(int a, int b) {
  const struct sprite *p = sprite_at(a), *q = sprite_at(b);
  int hit = p && q && p->defined && q->defined && llabs((long long)p->x - q->x) < SPRITE_SIZE &&
            llabs((long long)p->y - q->y) < SPRITE_SIZE;
  if (krn_trace_on()) {
    krn_trace_begin("_collision");
    krn_trace_int(a);
    krn_trace_int(b);
    krn_trace_results();
    krn_trace_int(hit);
    krn_trace_end();
  }
  return hit;
}

/* ------------------------------------------------------------------------
   The 3D room engine: positions are kept, nothing is drawn. Sprite 0 is
   the camera. */

void _3d_room(int n) {
  trace_ints("_3d_room", 1, &n);
  if (n < 0 || n > _n_rooms) {
    krn_fail(ERR_ARGUMENT);
    return;
  }
  room = n;
}

void _3d_sprite(int n, int image) {
  int args[] = {n, image};
  trace_ints("_3d_sprite", 2, args);
  struct sprite3d *s = sprite3d_at(n);
  if (!s) return;
  s->defined = 1;
  s->image = image;
}

void _3d_redraw(void) { trace_ints("_3d_redraw", 0, NULL); }

void _3d_wall(int r, int x, int y, int z, int texture) {
  int args[] = {r, x, y, z, texture};
  trace_ints("_3d_wall", 5, args);
  if (r < 0 || r > _n_rooms) krn_fail(ERR_ARGUMENT);
}

void _3d_move(int n, int x, int y, int z) {
  int args[] = {n, x, y, z};
  trace_ints("_3d_move", 4, args);
  struct sprite3d *s = sprite3d_at(n);
  if (!s) return;
  s->x = x;
  s->y = y;
  s->z = z;
}

void _3d_rmove(int n, int dx, int dy, int dz) {
  int args[] = {n, dx, dy, dz};
  trace_ints("_3d_rmove", 4, args);
  struct sprite3d *s = sprite3d_at(n);
  if (!s) return;
  s->x = saturate((long long)s->x + dx);
  s->y = saturate((long long)s->y + dy);
  s->z = saturate((long long)s->z + dz);
}

void _3d_get(int n, int *x, int *y, int *z) {
  static const struct sprite3d none;
  const struct sprite3d *s = sprite3d_at(n);
  if (!s) s = &none;
  put(x, s->x);
  put(y, s->y);
  put(z, s->z);
  if (krn_trace_on()) {
    krn_trace_begin("_3d_get");
    krn_trace_int(n);
    krn_trace_results();
    krn_trace_int(s->x);
    krn_trace_int(s->y);
    krn_trace_int(s->z);
    krn_trace_end();
  }
}

/* 1 when both 3D sprites are set and no farther apart than distance. */
int _3d_collision(int a, int b, int distance) {
  const struct sprite3d *p = sprite3d_at(a), *q = sprite3d_at(b);
  int hit = 0;
  if (p && q && p->defined && q->defined && distance >= 0) {
    double dx = (double)p->x - q->x, dy = (double)p->y - q->y, dz = (double)p->z - q->z;
    hit = dx * dx + dy * dy + dz * dz <= (double)distance * distance;
  }
  if (krn_trace_on()) {
    krn_trace_begin("_3d_collision");
    krn_trace_int(a);
    krn_trace_int(b);
    krn_trace_int(distance);
    krn_trace_results();
    krn_trace_int(hit);
    krn_trace_end();
  }
  return hit;
}

/* ------------------------------------------------------------------------
   Sound, vibration and the high scores (kept for the run only). */

void _beep(int tone) { trace_ints("_beep", 1, &tone); }

void _music(int operation, int foreground, const char *tune) {
  if (!krn_trace_on()) return;
  krn_trace_begin("_music");
  krn_trace_int(operation);
  krn_trace_int(foreground);
  krn_trace_str(tune);
  krn_trace_end();
}

void _vibrate(int time) { trace_ints("_vibrate", 1, &time); }

void _keyclick(int on) { trace_ints("_keyclick", 1, &on); }

void _update_high_scores(long score) {
  if (krn_trace_on()) {
    krn_trace_begin("_update_high_scores");
    krn_trace_int(score);
    krn_trace_end();
  }
  int i;
  if (n_high_scores < HIGH_SCORES)
    i = n_high_scores++;
  else if (score > high_scores[HIGH_SCORES - 1])
    i = HIGH_SCORES - 1;
  else
    return;
  while (i > 0 && high_scores[i - 1] < score) {
    high_scores[i] = high_scores[i - 1];
    i--;
  }
  high_scores[i] = score;
}

/* The table goes to the trace, best first. */
void _show_high_scores(void) {
  if (!krn_trace_on()) return;
  krn_trace_begin("_show_high_scores");
  krn_trace_results();
  for (int i = 0; i < n_high_scores; i++) krn_trace_int(high_scores[i]);
  krn_trace_end();
}

/* ------------------------------------------------------------------------
   Menus and dialogs, drawn on the screen and answered from the keys
   (popups.c). */

int _menu(int x, int y, int *choice, ...) {
  const char *items[MAX_ITEMS];
  int count = 0;
  va_list ap;
  va_start(ap, choice);
  for (;;) {
    const char *item = va_arg(ap, const char *);
    if (item == NULL) break;
    if (count < MAX_ITEMS) items[count++] = krn_str(item);
  }
  va_end(ap);
  int initial = krn_valid_address(choice) ? *choice : 0;
  krn_deliver_messages();
  int chosen = krn_choose(x, y, items, count, initial);
  put(choice, chosen);
  if (krn_trace_on()) {
    krn_trace_begin("_menu");
    krn_trace_int(x);
    krn_trace_int(y);
    for (int i = 0; i < count; i++) krn_trace_str(items[i]);
    krn_trace_results();
    krn_trace_int(chosen);
    krn_trace_end();
  }
  return chosen;
}

/* A choice among the folder's files, from number `first` (0 is the first
   name in order) and at most `count` of them (all when count < 1),
   answered like a MENU: the chosen name goes into name and the result is
   its place in the choice (1 up), 0 when nothing was chosen. */
int _krn_filelist(int first, int count, char *name, size_t capacity, long process) {
  (void)process;
  error = ERR_NONE;
  char **names;
  long total = krn_list_files("*", &names), shown = 0;
  if (first >= 0 && total > first) shown = count < 1 || count > total - first ? total - first : count;
  int chosen = 0;
  if (shown > 0) {
    chosen = krn_choose(-1, -1, (const char *const *)names + first, (int)shown, 1);
    if (chosen > 0) krn_store_string(name, capacity, names[first + chosen - 1]);
  }
  if (krn_trace_on()) {
    krn_trace_begin("_filelist");
    krn_trace_int(first);
    krn_trace_int(count);
    krn_trace_results();
    krn_trace_int(chosen);
    krn_trace_str(chosen > 0 ? names[first + chosen - 1] : "");
    krn_trace_end();
  }
  if (total > 0) krn_free_names(names, total);
  return chosen;
}

/* The device's own menu has no desktop counterpart: nothing is chosen. */
int _user_menu(int x, int y) {
  if (krn_trace_on()) {
    krn_trace_begin("_user_menu");
    krn_trace_int(x);
    krn_trace_int(y);
    krn_trace_results();
    krn_trace_int(0);
    krn_trace_end();
  }
  return 0;
}

/* With an answer variable and a length: a line of text, edited from what
   the variable holds (keys that type a character add it, Backspace takes
   the last one away, Enter accepts: 1; Esc leaves the variable as it was:
   0). Without: a question, Enter, SELECT or y gives 1, Esc or n gives 0. */
int _krn_dialog(int kind, const char *text, char *answer, size_t capacity, int length) {
  const char *question = krn_str(text);
  int result;
  krn_deliver_messages();
  if (krn_valid_address(answer) && length > 0) {
    size_t limit = krn_tighter((size_t)length, krn_room(answer, capacity));
    struct krn_buf edit = {0};
    krn_buf_add(&edit, answer, strnlen(answer, limit - 1));
    if (krn_keys_interactive()) {
      krn_keys_show(question);
      krn_keys_show(" (type the answer, Enter or Esc)\n");
    }
    for (;;) {
      krn_popup_dialog(question, edit.text); /* view: the dialog on the screen */
      int k = krn_key_wait("DIALOG");
      if (k == KEY_ENTER || k == KEY_SELECT) {
        krn_store_text(answer, limit, edit.text, edit.len);
        result = 1;
        break;
      }
      if (k == KEY_ESC) {
        result = 0;
        break;
      }
      if (k == KEY_BACKSPACE) {
        if (edit.len > 0) edit.text[--edit.len] = '\0';
      } else if (_char(k) >= ' ' && k != KEY_DEL && edit.len < limit - 1) {
        krn_buf_addc(&edit, (char)k);
      }
    }
    krn_buf_free(&edit);
    krn_popup_close();
    if (krn_trace_on()) {
      krn_trace_begin("_dialog");
      krn_trace_int(kind);
      krn_trace_str(question);
      krn_trace_int(length);
      krn_trace_results();
      krn_trace_int(result);
      krn_trace_str(answer);
      krn_trace_end();
    }
    return result;
  }
  if (krn_keys_interactive()) {
    krn_keys_show(question);
    krn_keys_show(" (Enter or y: yes, Esc or n: no)\n");
  }
  for (;;) {
    krn_popup_dialog(question, NULL); /* view: the dialog on the screen */
    int k = krn_key_wait("DIALOG");
    if (k == KEY_ENTER || k == KEY_SELECT || k == 'y' || k == 'Y') {
      result = 1;
      break;
    }
    if (k == KEY_ESC || k == 'n' || k == 'N') {
      result = 0;
      break;
    }
  }
  krn_popup_close();
  if (krn_trace_on()) {
    krn_trace_begin("_dialog");
    krn_trace_int(kind);
    krn_trace_str(question);
    krn_trace_results();
    krn_trace_int(result);
    krn_trace_end();
  }
  return result;
}

/* There is no network of devices here: no user has an id, no name is a
   user's. */
static int no_user(const char *call, const char *text) {
  if (krn_trace_on()) {
    krn_trace_begin(call);
    krn_trace_str(krn_str(text));
    krn_trace_results();
    krn_trace_int(0);
    krn_trace_end();
  }
  return 0;
}

int _tocyid(const char *user) { return no_user("_tocyid", user); }

int _touser(const char *name) { return no_user("_touser", name); }
