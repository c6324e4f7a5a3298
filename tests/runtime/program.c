/* Stands in for a translated program in the runtime's tests: it defines
   the settings a translated file defines and its message handler, and
   calls the runtime in the shapes the translator writes, through the
   header's macros. */
#include <stdlib.h>
#include <string.h>

#include "program.h"
#include "krnuser.h"

int _true = 1;
int _true_ = 1;
int _false_ = 0;
int _c_coords = 0;
int _n_sprites = 4;
int _n_3dsprites = 8;
int _n_rooms = 8;
int error = 0;
int _show_ = 1;
int krn_decimals = 2;
int _escape_ = 1;
int _help_ = 1;
int _multitask_ = 1;

int messages_seen;
long last_cyid;
int last_msgno;
char last_buffer[64];
int reply_once;

void onmessage(long cyid, int msgno, char *buffer) {
  messages_seen++;
  last_cyid = cyid;
  last_msgno = msgno;
  strncpy(last_buffer, buffer, sizeof last_buffer - 1);
  if (reply_once) {
    reply_once = 0;
    _msg_send(cyid, msgno + 1, "reply", 5);
  }
}

int put_get_int(int file, int value) {
  int n = value, m = 0;
  _put(file, 0, &n, sizeof(short));
  _get(file, 0, &m, sizeof(short));
  return m;
}

void put_get_int_array(int file, const int in[5], int out[5]) {
  int w[5], r[5];
  memcpy(w, in, sizeof w);
  memset(r, 0, sizeof r);
  _put(file, 0, &w, 5 * sizeof(short));
  _get(file, 0, &r, 5 * sizeof(short));
  memcpy(out, r, sizeof r);
}

void mid_into_small(const char *src, int start, int count, char out[4]) {
  char small[4];
  _mid(small, src, start, count);
  memcpy(out, small, 4);
}

void right_into_small(const char *src, int count, char out[4]) {
  char small[4];
  _right(small, src, count);
  memcpy(out, small, 4);
}

void sprint_into_small(int value, char out[4]) {
  char small[4];
  _sprint(small, "%s%d", "n=", value);
  memcpy(out, small, 4);
}

int nextfile_into_small(char out[4]) {
  char small[4];
  int r = _nextfile(small);
  memcpy(out, small, 4);
  return r;
}

void mid_through_pointer(char *dest, const char *src, int start, int count) { _mid(dest, src, start, count); }

void mid_in_place(char out[10], const char *text) {
  char s[10];
  strncpy(s, text, sizeof s - 1);
  s[9] = '\0';
  _mid(s, s, 2, 3);
  memcpy(out, s, 10);
}

int tokenize_into_small(const char *text, char a[4], char b[4]) {
  char x[4], y[4];
  int n = _tokenize(text, " ", x, y, NULL);
  memcpy(a, x, 4);
  memcpy(b, y, 4);
  return n;
}

void tokenize_into_itself(const char *text, char first[10], char second[10]) {
  char s[10], t[10];
  strncpy(s, text, sizeof s - 1);
  s[9] = '\0';
  _tokenize(s, ",", t, s, NULL);
  memcpy(first, t, 10);
  memcpy(second, s, 10);
}

void input_shapes(char *c, char s[4], int *f) {
  char text[4];
  fixed value = 0;
  memcpy(text, s, 4);
  _input_char(c, NULL);
  _input_char(&text[1], 1, "? ");
  _input_fixed(&value, '>');
  memcpy(s, text, 4);
  *f = value;
}

/* One of the writes into a string that the translator makes, into target
   (at address, as GET is given it), with text where the write takes a
   text; what the others write comes from the keys, standard input, the
   listing or file 1. Each is given more than a small target holds. */
#define WRITE_STRING(kind, target, address, text)       \
  switch (kind) {                                       \
    case WRITE_ASSIGN: strcpy(target, text); break;     \
    case WRITE_MID: _mid(target, text, 1, -1); break;   \
    case WRITE_RIGHT: _right(target, text, 100); break; \
    case WRITE_SPRINT: _sprint(target, "%s", text); break; \
    case WRITE_TOKENIZE: _tokenize(text, ",", target, NULL); break; \
    case WRITE_INPUT: _input_string(target, 100, NULL); break; \
    case WRITE_DIALOG: _dialog(2, "?", target, 100); break; \
    case WRITE_NEXTFILE: _nextfile(target); break;      \
    case WRITE_FILELIST: _filelist(0, 0, target, 0); break; \
    case WRITE_GET: _get(1, 0, address, 100 * sizeof(char)); break; \
  }

/* A record whose first string is small: a write past it would reach the
   second. */
struct two_strings {
  char small[4];
  char after[8];
};

void write_into_array(int kind, const char *text, char out[4], char neighbour[8]) {
  char small[4] = "";
  WRITE_STRING(kind, small, &small, text);
  memcpy(out, small, 4);
  strncpy(neighbour, "-", 8);
}

void write_into_member(int kind, const char *text, char out[4], char neighbour[8]) {
  struct two_strings r;
  memset(&r, 0, sizeof r);
  strncpy(r.after, "after", sizeof r.after);
  WRITE_STRING(kind, r.small, &r.small, text);
  memcpy(out, r.small, 4);
  memcpy(neighbour, r.after, 8);
}

void write_into_row(int kind, const char *text, char out[4], char neighbour[8]) {
  char rows[2][4];
  memset(rows, 0, sizeof rows);
  strncpy(rows[1], "row", sizeof rows[1]);
  WRITE_STRING(kind, rows[0], &rows[0], text);
  memcpy(out, rows[0], 4);
  memcpy(neighbour, rows[1], 4);
  neighbour[4] = '\0';
}

void write_into_dynamic(int kind, const char *text, char out[4], char neighbour[8]) {
  char *d = 0;
  short __d;
  __d = 4;
  if (d == 0) d = (char *)calloc(__d, sizeof(char));
  WRITE_STRING(kind, d, d, text);
  memcpy(out, d, 4);
  strncpy(neighbour, "-", 8);
  free(d);
}

/* A string parameter: the size of what it points into is known to the
   runtime only for a dynamic array. */
static void write_through_parameter(int kind, char *z, const char *text) { WRITE_STRING(kind, z, z, text); }

void write_into_parameter(int kind, const char *text, char out[4], char neighbour[8]) {
  char *d = (char *)calloc(4, sizeof(char));
  write_through_parameter(kind, d, text);
  memcpy(out, d, 4);
  strncpy(neighbour, "-", 8);
  free(d);
}

fixed header_multiply(fixed a, fixed b) { return fixed_multiply(a, b); }

fixed header_divide(fixed a, fixed b) { return fixed_divide(a, b); }

fixed header_from_int(fixed value, fixed unused) {
  (void)unused;
  return fixed_from_int(value);
}

int read_literals_twice(fixed values[][2], int errors[][2]) {
  int n = 0, k;
#define LITERAL(text, value, err)             \
  for (k = 0; k < 2; k++) {                   \
    error = 0;                                \
    values[n][k] = fixed_from_string(text);   \
    errors[n][k] = error;                     \
  }                                           \
  n++;
#include "literals.def"
#undef LITERAL
  return n;
}

int fold_literals(fixed values[], int folded[]) {
  int n = 0;
#define LITERAL(text, value, err)                       \
  values[n] = 0;                                        \
  folded[n] = _KRN_LITERAL_VALUE(text, &values[n]);     \
  n++;
#include "literals.def"
#undef LITERAL
  return n;
}

long loop_passes;

void loop_until_escape(void) {
  while (_true) {
    _escape(0);
    loop_passes++;
  }
}

void send_from_small(int length) {
  char s[16] = "hello";
  _msg_send(1, 2, s, length);
}

int get_into_small(int file, char out[3]) {
  char w[3];
  int n = _get(file, 0, &w, 3 * sizeof(char));
  memcpy(out, w, 3);
  return n;
}
