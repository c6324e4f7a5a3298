/* The text console: PRINT and its kin on standard output (and the
   screen), INPUT from standard input, and the keys, which come from a key
   script or the terminal. */
#include <errno.h>
#include <limits.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "rt.h"
#include "view.h"

#define MAX_LINE 65536   /* longer input lines are cut; the rest is read and dropped */
#define MAX_FIELD 4096   /* the largest width or precision in a format */

/* ------------------------------------------------------------------------
   The texts of fixed_print, kept until a print function uses them. */

static char **fixed_texts;
static size_t n_fixed_texts, cap_fixed_texts;

void krn_keep_fixed_text(char *text) {
  if (n_fixed_texts == cap_fixed_texts) {
    cap_fixed_texts = cap_fixed_texts ? 2 * cap_fixed_texts : 16;
    fixed_texts = krn_realloc(fixed_texts, cap_fixed_texts * sizeof *fixed_texts);
  }
  fixed_texts[n_fixed_texts++] = text;
}

static void release_fixed_text(const char *text) {
  for (size_t i = n_fixed_texts; i-- > 0;) {
    if (fixed_texts[i] == text) {
      free(fixed_texts[i]);
      fixed_texts[i] = fixed_texts[--n_fixed_texts];
      return;
    }
  }
}

void krn_release_fixed_texts(void) {
  for (size_t i = 0; i < n_fixed_texts; i++) free(fixed_texts[i]);
  free(fixed_texts);
  fixed_texts = NULL;
  n_fixed_texts = cap_fixed_texts = 0;
}

size_t krn_fixed_texts_waiting(void) { return n_fixed_texts; }

void krn_console_stop(void) { krn_release_fixed_texts(); }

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
  for (size_t i = 0; i < n_used; i++) release_fixed_text(used[i]);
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
   Keys. */

enum key_source { KEYS_NONE, KEYS_SCRIPT, KEYS_TERMINAL, KEYS_WINDOW };
static enum key_source key_source;
static int *script;
static long script_len, script_pos;
static int stdin_is_terminal;

/* Keys read from the terminal and not yet taken. */
static int pending[64];
static int n_pending;
static struct termios saved_termios;
static int raw_mode;

static const struct {
  const char *name;
  int code;
} key_names[] = {
    {"ENTER", KEY_ENTER}, {"ESC", KEY_ESC},     {"TAB", KEY_TAB},     {"BACKSPACE", KEY_BACKSPACE},
    {"DEL", KEY_DEL},     {"SPACE", KEY_SPACE}, {"LEFT", KEY_LEFT},   {"UP", KEY_UP},
    {"RIGHT", KEY_RIGHT}, {"DOWN", KEY_DOWN},   {"SELECT", KEY_SELECT}, {"HELP", KEY_HELP},
    {"MENU", KEY_MENU},   {"NONE", KRN_KEY_NONE},
};

static int same_name(const char *a, size_t n, const char *b) {
  if (strlen(b) != n) return 0;
  for (size_t i = 0; i < n; i++) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    if (c != b[i]) return 0;
  }
  return 1;
}

long krn_parse_keys(const char *text, int **codes, char *problem, size_t problem_size) {
  size_t len = strlen(text);
  int *out = krn_alloc((len + 1) * sizeof *out);
  long n = 0;
  for (size_t i = 0; i < len; i++) {
    unsigned char c = (unsigned char)text[i];
    if (c == '\\') {
      if (i + 1 >= len) {
        snprintf(problem, problem_size, "key script: a \\ at the end");
        free(out);
        return -1;
      }
      char e = text[++i];
      switch (e) {
        case 'n':
        case 'r': out[n++] = KEY_ENTER; break;
        case 'e': out[n++] = KEY_ESC; break;
        case 't': out[n++] = KEY_TAB; break;
        case 'b': out[n++] = KEY_BACKSPACE; break;
        case '\\':
        case '{': out[n++] = (unsigned char)e; break;
        default:
          snprintf(problem, problem_size, "key script: unknown escape \\%c (at character %zu)", e, i);
          free(out);
          return -1;
      }
    } else if (c == '{') {
      const char *close = memchr(text + i + 1, '}', len - i - 1);
      size_t name_len = close ? (size_t)(close - (text + i + 1)) : 0;
      const char *name = text + i + 1;
      int code = 0;
      if (close && name_len > 0 && name_len <= 5 && strspn(name, "0123456789") >= name_len) {
        code = atoi(name); /* at most 5 digits: no overflow */
        if (code > 65535) code = 0;
      } else if (close) {
        for (size_t k = 0; k < sizeof key_names / sizeof *key_names; k++)
          if (same_name(name, name_len, key_names[k].name)) code = key_names[k].code;
      }
      if (code == 0) {
        snprintf(problem, problem_size, "key script: %s {%.*s} (at character %zu)",
                 close ? "unknown key" : "no } after", close ? (int)name_len : 10, name, i + 1);
        free(out);
        return -1;
      }
      out[n++] = code;
      i += name_len + 1;
    } else if (c == '\r' || c == '\n') {
      out[n++] = KEY_ENTER;
      if (c == '\r' && i + 1 < len && text[i + 1] == '\n') i++;
    } else {
      out[n++] = c;
    }
  }
  *codes = out;
  return n;
}

void krn_keys_restore_terminal(void) {
  if (raw_mode) tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
}

static void set_raw(int on) {
  if (key_source != KEYS_TERMINAL) return;
  if (on) {
    struct termios t = saved_termios;
    t.c_lflag &= (tcflag_t) ~(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0) raw_mode = 1;
  } else if (raw_mode) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
    raw_mode = 0;
  }
}

int krn_keys_start(const char *text, char *problem, size_t problem_size) {
  krn_keys_stop();
  stdin_is_terminal = isatty(STDIN_FILENO);
  if (text) {
    long n = krn_parse_keys(text, &script, problem, problem_size);
    if (n < 0) return 0;
    script_len = n;
    script_pos = 0;
    key_source = KEYS_SCRIPT;
  } else if (krn_view.window) { /* view: keys from the window */
    key_source = KEYS_WINDOW;
  } else if (stdin_is_terminal && tcgetattr(STDIN_FILENO, &saved_termios) == 0) {
    key_source = KEYS_TERMINAL;
    set_raw(1);
  } else {
    key_source = KEYS_NONE;
  }
  return 1;
}

void krn_keys_stop(void) {
  set_raw(0);
  free(script);
  script = NULL;
  script_len = script_pos = 0;
  n_pending = 0;
  key_source = KEYS_NONE;
}

int krn_keys_interactive(void) { return key_source == KEYS_TERMINAL; }

static void push_key(int code) {
  if (n_pending < (int)(sizeof pending / sizeof *pending)) pending[n_pending++] = code;
}

static int byte_ready(int timeout_ms) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, timeout_ms) > 0;
}

static int read_byte(void) {
  unsigned char c;
  ssize_t r;
  do r = read(STDIN_FILENO, &c, 1);
  while (r < 0 && errno == EINTR);
  return r == 1 ? c : -1;
}

/* Reads what the terminal has, waiting up to timeout_ms for the first
   byte (-1: no limit); returns 0 when the terminal is gone. */
static int read_terminal(int timeout_ms) {
  if (!byte_ready(timeout_ms)) return 1;
  do {
    int c = read_byte();
    if (c < 0) return 0;
    if (c == 27 && byte_ready(25)) { /* an escape sequence */
      int c1 = read_byte(), c2 = -1;
      if ((c1 == '[' || c1 == 'O') && byte_ready(25)) c2 = read_byte();
      switch (c2) {
        case 'A': push_key(KEY_UP); break;
        case 'B': push_key(KEY_DOWN); break;
        case 'C': push_key(KEY_RIGHT); break;
        case 'D': push_key(KEY_LEFT); break;
        case '3':
          if (byte_ready(25)) read_byte(); /* the ~ */
          push_key(KEY_DEL);
          break;
        default:
          while (byte_ready(0) && c2 >= 0 && !(c2 >= 64 && c2 <= 126)) c2 = read_byte();
      }
    } else if (c == 127) {
      push_key(KEY_BACKSPACE);
    } else if (c == '\n' || c == '\r') {
      push_key(KEY_ENTER);
    } else {
      push_key(c);
    }
  } while (byte_ready(0));
  return 1;
}

static int source_peek(void) {
  switch (key_source) {
    case KEYS_SCRIPT:
      if (script_pos < script_len && script[script_pos] != KRN_KEY_NONE) return script[script_pos];
      return 0;
    case KEYS_TERMINAL:
      if (n_pending == 0) read_terminal(0);
      return n_pending ? pending[0] : 0;
    case KEYS_WINDOW:
      return krn_window_key_peek();
    default:
      return 0;
  }
}

static int source_poll(void) {
  switch (key_source) {
    case KEYS_SCRIPT: {
      if (script_pos >= script_len) return 0;
      int k = script[script_pos++];
      return k == KRN_KEY_NONE ? 0 : k;
    }
    case KEYS_TERMINAL: {
      if (n_pending == 0) read_terminal(0);
      if (n_pending == 0) return 0;
      int k = pending[0];
      memmove(pending, pending + 1, (size_t)--n_pending * sizeof *pending);
      return k;
    }
    case KEYS_WINDOW:
      return krn_window_key_poll();
    default:
      return 0;
  }
}

static int source_wait(const char *why) {
  fflush(stdout);
  switch (key_source) {
    case KEYS_SCRIPT:
      while (script_pos < script_len) {
        int k = script[script_pos++];
        if (k != KRN_KEY_NONE) return k;
      }
      krn_fatal(KRN_STATUS_NO_KEYS, "the program waits for a key (%s) but the key script is used up", why);
      return 0;
    case KEYS_TERMINAL:
      while (n_pending == 0)
        if (!read_terminal(-1)) krn_fatal(KRN_STATUS_NO_KEYS, "the terminal closed while the program waited for a key (%s)", why);
      return source_poll();
    case KEYS_WINDOW:
      return krn_window_key_wait();
    default:
      krn_fatal(KRN_STATUS_NO_KEYS,
                "the program waits for a key (%s) but there is no key script and standard input is not a terminal",
                why);
      return 0;
  }
}

/* view: the keys of a replay come from its recording, and each key check
   is counted and recorded (frames.c); a wait is a frame point. */
static int replay_wait(const char *why) {
  int k = krn_replay_key();
  if (!k) krn_fatal(KRN_STATUS_NO_KEYS, "the program waits for a key (%s) but the recording has none here", why);
  return k;
}

int krn_key_peek(void) { return krn_key_checked(krn_replaying() ? krn_replay_key() : source_peek()); }

int krn_key_poll(void) { return krn_key_checked(krn_replaying() ? krn_replay_key() : source_poll()); }

int krn_key_wait(const char *why) {
  krn_frame_point();
  int k = krn_key_checked(krn_replaying() ? replay_wait(why) : source_wait(why));
  krn_view_person_waited();
  return k;
}

int _key(int key) {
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

int _char(int key) { return key > 0 && key < 256 ? key : 0; }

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
  set_raw(0);
  krn_buf_add(line, "", 0);
  while ((c = getchar()) != EOF) {
    any = 1;
    if (c == '\n') break;
    if (line->len < MAX_LINE) krn_buf_addc(line, (char)c);
  }
  if (line->len > 0 && line->text[line->len - 1] == '\r') line->text[--line->len] = '\0';
  set_raw(1);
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
  const char *shown = prompt == NULL ? "? " : krn_text(prompt, one);
  fputs(shown, stdout);
  if (!read_line(line)) {
    write_line("", 0); /* the prompt's line ends */
    krn_fatal(KRN_STATUS_NO_KEYS, "the program waits for input (%s) but standard input has ended",
              at ? "INPUTXY" : "INPUT");
  }
  if (!stdin_is_terminal) write_line(line->text, line->len);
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
