/* The floor of the runtime: memory that is never NULL, growing text
   buffers, text arguments that are safe to read, errors, and the end of a
   run, whose work the frame registers here. */
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "util.h"

/* ------------------------------------------------------------------------
   Memory and buffers. */

void *krn_alloc(size_t size) {
  /* Asking for at least one byte keeps a NULL from calloc meaning only that memory ran out; the
     bytes come zeroed. */
  void *p = calloc(1, size ? size : 1);
  if (!p) krn_fatal(KRN_STATUS_SETUP, "out of memory");
  return p;
}

void *krn_realloc(void *p, size_t size) {
  void *q = realloc(p, size ? size : 1);
  if (!q) krn_fatal(KRN_STATUS_SETUP, "out of memory");
  return q;
}

/* The NUL is not copied: the zeroed block from krn_alloc already ends with one. */
char *krn_strdup(const char *text) {
  size_t n = strlen(text);
  char *p = krn_alloc(n + 1);
  memcpy(p, text, n);
  return p;
}

/* Keeps room for len plus extra characters and the NUL, starting at 64 bytes and doubling: len 60
   with extra 10 needs 71, so 64 becomes 128. */
static void reserve(struct krn_buf *b, size_t extra) {
  if (b->len + extra + 1 <= b->cap) return;
  size_t cap = b->cap ? b->cap : 64;
  while (cap < b->len + extra + 1) cap *= 2;
  b->text = krn_realloc(b->text, cap);
  b->cap = cap;
}

/* After the first call text is never NULL, even when n is 0, since reserve then allocates the
   first 64 bytes. */
void krn_buf_add(struct krn_buf *b, const char *text, size_t n) {
  reserve(b, n);
  if (n) memcpy(b->text + b->len, text, n);
  b->len += n;
  b->text[b->len] = '\0';
}

void krn_buf_adds(struct krn_buf *b, const char *text) { krn_buf_add(b, text, strlen(text)); }

void krn_buf_addc(struct krn_buf *b, char c) { krn_buf_add(b, &c, 1); }

void krn_buf_vprintf(struct krn_buf *b, const char *format, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  /* The first call only measures, on a copy, because it uses up the argument list that the second
     call still needs. */
  int n = vsnprintf(NULL, 0, format, copy);
  va_end(copy);
  /* A negative n, a format error, appends nothing, but the NUL is still written. */
  reserve(b, n > 0 ? (size_t)n : 0);
  if (n > 0) {
    vsnprintf(b->text + b->len, (size_t)n + 1, format, ap);
    b->len += (size_t)n;
  }
  b->text[b->len] = '\0';
}

void krn_buf_printf(struct krn_buf *b, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  krn_buf_vprintf(b, format, ap);
  va_end(ap);
}

void krn_buf_free(struct krn_buf *b) {
  free(b->text);
  b->text = NULL;
  b->len = b->cap = 0;
}

void krn_buf_quoted(struct krn_buf *b, const char *text) {
  if (!krn_valid_address(text)) {
    krn_buf_adds(b, "NULL");
    return;
  }
  krn_buf_addc(b, '"');
  for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
    switch (*p) {
      case '"': krn_buf_adds(b, "\\\""); break;
      case '\\': krn_buf_adds(b, "\\\\"); break;
      case '\n': krn_buf_adds(b, "\\n"); break;
      case '\t': krn_buf_adds(b, "\\t"); break;
      case '\r': krn_buf_adds(b, "\\r"); break;
      default:
        /* Other control bytes and DEL become three octal digits: byte 1 gives \001. */
        if (*p < 32 || *p == 127)
          krn_buf_printf(b, "\\%03o", *p);
        else
          krn_buf_addc(b, (char)*p);
    }
  }
  krn_buf_addc(b, '"');
}

/* ------------------------------------------------------------------------
   Text arguments. */

int krn_valid_address(const void *p) {
  uintptr_t v = (uintptr_t)p;
  /* Rejects the lowest and highest 4096 addresses, so a small number passed as a text is never
     read as a pointer. */
  return v >= 4096 && v <= UINTPTR_MAX - 4096;
}

const char *krn_text(const char *p, char one[2]) {
  if (p == NULL) return "";
  if (!krn_valid_address(p)) {
    /* A pointer whose value is 65 gives the one-character text of byte 65, held in the caller's
       one. */
    one[0] = (char)(uintptr_t)p;
    one[1] = '\0';
    return one;
  }
  return p;
}

const char *krn_str(const char *p) { return krn_valid_address(p) ? p : ""; }

/* ------------------------------------------------------------------------
   Errors. */

void krn_fail(int code) { error = code; }

int krn_int_product(size_t count, size_t unit) {
  /* Dividing before multiplying detects overflow without causing it; unit must not be 0. With
     count 3 and unit 8 the result is 24. */
  if (count > (size_t)INT_MAX / unit) {
    krn_fail(ERR_RANGE);
    return INT_MAX;
  }
  return (int)(count * unit);
}

static unsigned warned; /* the kinds of krn_warn_once reported in this run */

void krn_warn_once(int kind, const char *message) {
  /* Each kind from 0 to 31 is one bit of warned; other kinds are never reported. Standard output
     is flushed first, so the message follows what was already printed. */
  if (kind < 0 || kind >= 32 || (warned & (1u << kind))) return;
  warned |= 1u << kind;
  fflush(stdout);
  fprintf(stderr, "bas2c runtime: %s\n", message);
}

void krn_warn_reset(void) { warned = 0; }

struct krn_options krn_opt;

/* ------------------------------------------------------------------------
   Attention for the loop check. */

int _krn_look_now;
static int attention_asked; /* krn_attention was called since it was taken */

void krn_attention(void) {
  attention_asked = 1;
  _krn_look_now = 1;
}

/* Reading also clears the request, so each request is seen by only one caller. */
int krn_attention_taken(void) {
  int asked = attention_asked;
  attention_asked = 0;
  return asked;
}

/* ------------------------------------------------------------------------
   The end of a run. */

#define MAX_END_HOOKS 32

static krn_end_hook *end_hooks[MAX_END_HOOKS]; /* in the order registered */
static int n_end_hooks;
static int end_status; /* set by a hook that failed, 0 otherwise */

static void end_at_exit(void) { krn_end_run(); }

void krn_at_end(krn_end_hook *hook) {
  static int at_exit_set;
  /* The first hook registered makes sure the hooks also run when the program calls exit itself. */
  if (!at_exit_set) {
    atexit(end_at_exit);
    at_exit_set = 1;
  }
  if (n_end_hooks == MAX_END_HOOKS) {
    fputs("bas2c runtime: too many end hooks\n", stderr);
    abort();
  }
  end_hooks[n_end_hooks++] = hook;
}

void krn_end_status(int status) {
  /* The first hook that fails decides the status; later failures do not replace it. */
  if (end_status == 0) end_status = status;
}

int krn_end_run(void) {
  fflush(stdout);
  while (n_end_hooks > 0) end_hooks[--n_end_hooks]();
  fflush(stdout);
  int status = end_status;
  end_status = 0;
  return status;
}

void krn_finish(int status) {
  int end = krn_end_run();
  /* A nonzero status given by the caller wins over the hooks' status. */
  exit(status == 0 ? end : status);
}

void krn_fatal(int status, const char *format, ...) {
  va_list ap;
  fflush(stdout);
  fputs("bas2c runtime: ", stderr);
  va_start(ap, format);
  vfprintf(stderr, format, ap);
  va_end(ap);
  fputc('\n', stderr);
  krn_finish(status);
}
