/* The text console: PRINT and its kin on standard output (and the
   screen), INPUT from standard input, and the program's key functions
   (the keys themselves are keys.c). */
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "console.h"
#include "files.h"
#include "fixed.h"
#include "frames.h"
#include "keys.h"
#include "messages.h"
#include "replay.h"
#include "screen.h"
#include "util.h"

#define MAX_LINE 65536   /* longer input lines are cut; the rest is read and dropped */
#define MAX_FIELD 4096   /* the largest width or precision in a format */

/* ------------------------------------------------------------------------
   The format engine: printf conversions one at a time, so that every %s
   argument is known (and released when it is a fixed_print text) and an
   argument that cannot be a string prints as "". */

static int read_field(const char **p, va_list *ap, int *value) {
  if (**p == '*') {
    (*p)++;
    *value = va_arg(*ap, int);
    return 1;
  }
  int v = 0, any = 0;
  while (**p >= '0' && **p <= '9') {
    if (v < MAX_FIELD) v = v * 10 + (**p - '0');
    (*p)++;
    any = 1;
  }
  *value = v;
  return any;
}

void krn_format(struct krn_buf *b, const char *format, va_list ap_in) {
  const char **used = NULL; /* the %s arguments, released at the end */
  size_t n_used = 0, cap_used = 0;
  va_list ap;
  va_copy(ap, ap_in);
  const char *p = krn_str(format);
  krn_buf_add(b, "", 0);
  while (*p) {
    if (*p != '%') {
      const char *q = strchr(p, '%');
      size_t n = q ? (size_t)(q - p) : strlen(p);
      krn_buf_add(b, p, n);
      p += n;
      continue;
    }
    const char *start = p++;
    char piece[48];
    size_t n = 0;
    piece[n++] = '%';
    while (*p && strchr("-+ #0'", *p)) {
      if (n < 8) piece[n++] = *p;
      p++;
    }
    int width = 0, precision = 0, has_precision = 0;
    int has_width = read_field(&p, &ap, &width);
    if (*p == '.') {
      p++;
      has_precision = 1;
      read_field(&p, &ap, &precision);
    }
    if (width < 0) { /* a negative * width means left-justified */
      piece[n++] = '-';
      width = width == INT_MIN ? MAX_FIELD : -width;
    }
    if (width > MAX_FIELD) width = MAX_FIELD;
    if (precision > MAX_FIELD) precision = MAX_FIELD;
    if (has_width) n += (size_t)snprintf(piece + n, sizeof piece - n, "%d", width);
    if (has_precision && precision >= 0) n += (size_t)snprintf(piece + n, sizeof piece - n, ".%d", precision);
    char length[3] = "";
    if (*p == 'h' || *p == 'l') {
      length[0] = *p++;
      if (*p == length[0]) length[1] = *p++;
    } else if (*p && strchr("Ljzt", *p)) {
      length[0] = *p++;
    }
    char conversion = *p;
    if (conversion) p++;
    strcpy(piece + n, length);
    n += strlen(length);
    piece[n++] = conversion;
    piece[n] = '\0';
    switch (conversion) {
      case 'd':
      case 'i':
        if (length[0] == 'l' && length[1] == 'l')
          krn_buf_printf(b, piece, va_arg(ap, long long));
        else if (length[0] == 'l')
          krn_buf_printf(b, piece, va_arg(ap, long));
        else if (length[0] == 'j')
          krn_buf_printf(b, piece, va_arg(ap, intmax_t));
        else if (length[0] == 'z' || length[0] == 't')
          krn_buf_printf(b, piece, va_arg(ap, ptrdiff_t));
        else
          krn_buf_printf(b, piece, va_arg(ap, int));
        break;
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        if (length[0] == 'l' && length[1] == 'l')
          krn_buf_printf(b, piece, va_arg(ap, unsigned long long));
        else if (length[0] == 'l')
          krn_buf_printf(b, piece, va_arg(ap, unsigned long));
        else if (length[0] == 'j')
          krn_buf_printf(b, piece, va_arg(ap, uintmax_t));
        else if (length[0] == 'z' || length[0] == 't')
          krn_buf_printf(b, piece, va_arg(ap, size_t));
        else
          krn_buf_printf(b, piece, va_arg(ap, unsigned));
        break;
      case 'c':
        krn_buf_printf(b, piece, va_arg(ap, int));
        break;
      case 's': {
        const char *s = va_arg(ap, const char *);
        if (length[0]) break; /* wide strings are not printed */
        krn_buf_printf(b, piece, krn_str(s));
        if (n_used == cap_used) {
          cap_used = cap_used ? 2 * cap_used : 8;
          used = krn_realloc(used, cap_used * sizeof *used);
        }
        used[n_used++] = s;
        break;
      }
      case 'p':
        krn_buf_printf(b, piece, va_arg(ap, void *));
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (length[0] == 'L')
          krn_buf_printf(b, piece, va_arg(ap, long double));
        else
          krn_buf_printf(b, piece, va_arg(ap, double));
        break;
      case 'n':
        (void)va_arg(ap, void *); /* nothing is written through it */
        break;
      case '%':
        krn_buf_addc(b, '%');
        break;
      default: /* not a conversion: the text stands as it is */
        krn_buf_add(b, start, (size_t)(p - start));
        break;
    }
  }
  va_end(ap);
  for (size_t i = 0; i < n_used; i++) krn_release_fixed_text(used[i]);
  free(used);
}

/* ------------------------------------------------------------------------
   Printing. */

static void write_line(const char *text, size_t n) {
  fwrite(text, 1, n, stdout);
  fputc('\n', stdout);
}

void _print(const char *format, ...) {
  struct krn_buf b = {0};
  va_list ap;
  va_start(ap, format);
  krn_format(&b, format, ap);
  va_end(ap);
  write_line(b.text, b.len);
  krn_screen_console(b.text);
  krn_buf_free(&b);
}

void _printno(int file, const char *format, ...) {
  struct krn_buf b = {0};
  va_list ap;
  va_start(ap, format);
  krn_format(&b, format, ap);
  va_end(ap);
  krn_file_write_line(file, b.text, b.len);
  krn_buf_free(&b);
}

void _printxy(int x, int y, const char *format, ...) {
  struct krn_buf b = {0};
  va_list ap;
  va_start(ap, format);
  krn_format(&b, format, ap);
  va_end(ap);
  if (!krn_view_quiet_printxy()) write_line(b.text, b.len); /* view: a window or screen file shows it */
  krn_screen_text_at(x, y, b.text);
  krn_buf_free(&b);
}

void _krn_sprint(char *target, size_t capacity, const char *format, ...) {
  struct krn_buf b = {0};
  va_list ap;
  va_start(ap, format);
  krn_format(&b, format, ap);
  va_end(ap);
  krn_store_text(target, capacity, b.text, b.len);
  krn_buf_free(&b);
}

/* ------------------------------------------------------------------------
   The program's key functions. */

/* A key looked at (from the terminal, read by now) is looked at by the
   next loop check too. */
int _key(int key) {
  krn_attention();
  krn_deliver_messages();
  krn_frame_point(); /* view: a key read shows a frame */
  if (key == 0) return krn_key_poll();
  int next = krn_key_peek();
  if (next == key) {
    krn_key_poll();
    return 1;
  }
  if (next == 0) krn_key_poll(); /* uses up a {NONE} of the script */
  return 0;
}

int _getkey(void) {
  krn_deliver_messages();
  return krn_key_wait("GETKEY");
}

int _getchar(void) {
  krn_deliver_messages();
  return _char(krn_key_wait("GETCHAR"));
}

/* ------------------------------------------------------------------------
   Input. */

/* Reads one line from standard input without its line end; 0 at the end
   of the input. */
static int read_stdin_line(struct krn_buf *line) {
  int c, any = 0;
  fflush(stdout);
  krn_keys_line_mode(1);
  krn_buf_add(line, "", 0);
  while ((c = getchar()) != EOF) {
    any = 1;
    if (c == '\n') break;
    if (line->len < MAX_LINE) krn_buf_addc(line, (char)c);
  }
  if (line->len > 0 && line->text[line->len - 1] == '\r') line->text[--line->len] = '\0';
  krn_keys_line_mode(0);
  return any;
}

/* view: the line of a replay comes from its recording, and each line is
   recorded; the read is a frame point. */
static int read_line(struct krn_buf *line) {
  krn_frame_point();
  int any = krn_replaying() ? krn_replay_line(line) : read_stdin_line(line);
  krn_record_line(line->text, !any);
  krn_view_person_waited();
  return any;
}

/* Shows the prompt, reads the answer and shows it where a terminal would
   have echoed it; at the screen position (x, y) when at is set, else as a
   console line. At the end of standard input the run ends: no answer can
   come. */
static void ask(struct krn_buf *line, const char *prompt, int at, int x, int y) {
  char one[2];
  krn_attention(); /* after a wait for a line, the next loop check looks */
  const char *shown = prompt == NULL ? "? " : krn_text(prompt, one);
  fputs(shown, stdout);
  if (!read_line(line)) {
    write_line("", 0); /* the prompt's line ends */
    krn_fatal(KRN_STATUS_NO_KEYS, "the program waits for input (%s) but standard input has ended",
              at ? "INPUTXY" : "INPUT");
  }
  if (!krn_stdin_is_terminal()) write_line(line->text, line->len);
  struct krn_buf screen = {0};
  krn_buf_adds(&screen, shown);
  krn_buf_adds(&screen, line->text);
  if (at)
    krn_screen_text_at(x, y, screen.text);
  else
    krn_screen_console(screen.text);
  krn_buf_free(&screen);
}

/* A string gets at most its length less one character, and no more than
   its room keeps. The cut at the length is INPUT's limit, not a text too
   long for its string. */
static void store_string(char *target, int length, size_t capacity, const char *text) {
  if (length < 1) return;
  krn_store_text(target, capacity, text, strnlen(text, (size_t)length - 1));
}

static void store_char(char *target, int length, const char *text) {
  if (krn_valid_address(target) && (length == -1 || length >= 1)) *target = text[0];
}

/* [blanks] [+|-] digits [blanks], saturated to min..max (min is
   -max - 1). Anything else gives 0 and ERR_INPUT; an empty line gives 0. */
static long parse_whole(const char *text, long min, long max) {
  const char *p = text;
  int negative = 0, digits = 0, over = 0;
  unsigned long v = 0;
  while (*p == ' ' || *p == '\t') p++;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  unsigned long limit = negative ? (unsigned long)max + 1 : (unsigned long)max;
  while (*p >= '0' && *p <= '9') {
    unsigned d = (unsigned)(*p++ - '0');
    if (v > (limit - d) / 10)
      over = 1;
    else
      v = v * 10 + d;
    digits++;
  }
  while (*p == ' ' || *p == '\t') p++;
  if (digits == 0 || *p != '\0') {
    if (*text) krn_fail(ERR_INPUT);
    return 0;
  }
  if (over) {
    krn_fail(ERR_RANGE);
    return negative ? min : max;
  }
  if (negative) return v == (unsigned long)max + 1 ? min : -(long)v;
  return (long)v;
}

static fixed parse_fixed_input(const char *text) {
  fixed v = 0;
  if (!krn_parse_fixed_line(text, &v)) {
    if (*text) krn_fail(ERR_INPUT);
    return 0;
  }
  return v;
}

void _krn_input_string(char *target, int length, size_t capacity, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 0, 0, 0);
  store_string(target, length, capacity, line.text);
  krn_buf_free(&line);
}

void _krn_input_char(char *target, int length, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 0, 0, 0);
  store_char(target, length, line.text);
  krn_buf_free(&line);
}

void _krn_input_int(int *target, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 0, 0, 0);
  int v = (int)parse_whole(line.text, INT_MIN, INT_MAX);
  if (krn_valid_address(target)) *target = v;
  krn_buf_free(&line);
}

void _krn_input_long(long *target, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 0, 0, 0);
  long v = parse_whole(line.text, LONG_MIN, LONG_MAX);
  if (krn_valid_address(target)) *target = v;
  krn_buf_free(&line);
}

void _krn_input_fixed(fixed *target, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 0, 0, 0);
  fixed v = parse_fixed_input(line.text);
  if (krn_valid_address(target)) *target = v;
  krn_buf_free(&line);
}

void _krn_inputxy_string(int x, int y, char *target, int length, size_t capacity, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 1, x, y);
  store_string(target, length, capacity, line.text);
  krn_buf_free(&line);
}

void _krn_inputxy_char(int x, int y, char *target, int length, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 1, x, y);
  store_char(target, length, line.text);
  krn_buf_free(&line);
}

void _krn_inputxy_int(int x, int y, int *target, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 1, x, y);
  int v = (int)parse_whole(line.text, INT_MIN, INT_MAX);
  if (krn_valid_address(target)) *target = v;
  krn_buf_free(&line);
}

void _krn_inputxy_long(int x, int y, long *target, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 1, x, y);
  long v = parse_whole(line.text, LONG_MIN, LONG_MAX);
  if (krn_valid_address(target)) *target = v;
  krn_buf_free(&line);
}

void _krn_inputxy_fixed(int x, int y, fixed *target, const char *prompt) {
  struct krn_buf line = {0};
  ask(&line, prompt, 1, x, y);
  fixed v = parse_fixed_input(line.text);
  if (krn_valid_address(target)) *target = v;
  krn_buf_free(&line);
}
