/* The program frame: the run's options, start and end, TRACE and the trace
   file, the Esc check of loops, EXIT PROGRAM, WAIT and the runtime's own
   error reporting; with the small helpers every other part uses. */
#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "rt.h"
#include "view.h"

#ifndef KRN_DEFAULT_FONT
#define KRN_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
#endif

#define DEFAULT_WIDTH 160
#define DEFAULT_HEIGHT 100
#define MAX_SIDE 4096
#define MAX_KEY_FILE (16L * 1024 * 1024)

struct krn_options krn_opt;
int krn_started;

static struct _module main_module;
struct _module *_ptr_main_module = &main_module;

static FILE *trace_file;
static int trace_to_stderr;
static int screen_ready; /* the screen is there to be written at the end */
static struct krn_buf trace_buf; /* the line being made */
static int trace_args, trace_in_results;
/* TRACE lines written before _init_krn (the translated main begins with
   one) wait here until the trace file is open. */
static struct krn_buf early_trace;

/* ------------------------------------------------------------------------
   Helpers. */

void *krn_alloc(size_t size) {
  void *p = calloc(1, size ? size : 1);
  if (!p) krn_fatal(KRN_STATUS_SETUP, "out of memory");
  return p;
}

void *krn_realloc(void *p, size_t size) {
  void *q = realloc(p, size ? size : 1);
  if (!q) krn_fatal(KRN_STATUS_SETUP, "out of memory");
  return q;
}

char *krn_strdup(const char *text) {
  size_t n = strlen(text);
  char *p = krn_alloc(n + 1);
  memcpy(p, text, n);
  return p;
}

static void reserve(struct krn_buf *b, size_t extra) {
  if (b->len + extra + 1 <= b->cap) return;
  size_t cap = b->cap ? b->cap : 64;
  while (cap < b->len + extra + 1) cap *= 2;
  b->text = krn_realloc(b->text, cap);
  b->cap = cap;
}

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
  int n = vsnprintf(NULL, 0, format, copy);
  va_end(copy);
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
        if (*p < 32 || *p == 127)
          krn_buf_printf(b, "\\%03o", *p);
        else
          krn_buf_addc(b, (char)*p);
    }
  }
  krn_buf_addc(b, '"');
}

int krn_valid_address(const void *p) {
  uintptr_t v = (uintptr_t)p;
  return v >= 4096 && v <= UINTPTR_MAX - 4096;
}

const char *krn_text(const char *p, char one[2]) {
  if (p == NULL) return "";
  if (!krn_valid_address(p)) {
    one[0] = (char)(uintptr_t)p;
    one[1] = '\0';
    return one;
  }
  return p;
}

const char *krn_str(const char *p) { return krn_valid_address(p) ? p : ""; }


/* ------------------------------------------------------------------------
   Errors and the end of a run. */

void krn_fail(int code) { error = code; }

int krn_int_product(size_t count, size_t unit) {
  if (count > (size_t)INT_MAX / unit) {
    krn_fail(ERR_RANGE);
    return INT_MAX;
  }
  return (int)(count * unit);
}

static unsigned warned; /* the kinds of krn_warn_once reported in this run */

void krn_warn_once(int kind, const char *message) {
  if (kind < 0 || kind >= 32 || (warned & (1u << kind))) return;
  warned |= 1u << kind;
  fflush(stdout);
  fprintf(stderr, "bas2c runtime: %s\n", message);
}

/* Everything _destroy_krn does; returns 0, or KRN_STATUS_SETUP when the
   screen file could not be written. */
static int end_run(void) {
  int status = 0;
  if (!krn_started) return 0;
  krn_started = 0;
  fflush(stdout);
  if (screen_ready) status = krn_view_stop(); /* view: the last frame; window, captures, recording closed */
  if (screen_ready && krn_opt.screen && !krn_screen_write_png(krn_opt.screen)) status = KRN_STATUS_SETUP;
  screen_ready = 0;
  krn_files_stop();
  krn_device_stop();
  krn_screen_stop();
  krn_console_stop();
  krn_keys_stop();
  krn_signals_stop();
  krn_messages_free();
  if (trace_file && !trace_to_stderr) fclose(trace_file);
  trace_file = NULL;
  krn_buf_free(&trace_buf);
  krn_buf_free(&early_trace);
  free(krn_opt.keys);
  free(krn_opt.files);
  free(krn_opt.trace);
  free(krn_opt.screen);
  free(krn_opt.font);
  memset(&krn_opt, 0, sizeof krn_opt);
  fflush(stdout);
  return status;
}

void krn_finish(int status) {
  int end = end_run();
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

static void end_at_exit(void) { end_run(); }

/* ------------------------------------------------------------------------
   The trace. */


int krn_trace_on(void) { return trace_file != NULL; }

void krn_trace_begin(const char *name) {
  trace_buf.len = 0;
  krn_buf_adds(&trace_buf, name);
  krn_buf_addc(&trace_buf, '(');
  trace_args = 0;
  trace_in_results = 0;
}

static void trace_separator(void) {
  if (trace_args++) krn_buf_adds(&trace_buf, ", ");
}

void krn_trace_int(long value) {
  trace_separator();
  krn_buf_printf(&trace_buf, "%ld", value);
}

void krn_trace_str(const char *text) {
  trace_separator();
  krn_buf_quoted(&trace_buf, text);
}

void krn_trace_results(void) {
  krn_buf_adds(&trace_buf, ") = ");
  trace_args = 0;
  trace_in_results = 1;
}

void krn_trace_end(void) {
  if (!trace_in_results) krn_buf_addc(&trace_buf, ')');
  krn_trace_line(trace_buf.text);
}

void krn_trace_line(const char *text) {
  if (!trace_file) return;
  fputs(text, trace_file);
  fputc('\n', trace_file);
  fflush(trace_file);
}

void TRACE(const char *format, ...) {
  struct krn_buf text = {0};
  va_list ap;
  va_start(ap, format);
  krn_format(&text, format, ap);
  va_end(ap);
  if (trace_file || !krn_started) {
    krn_trace_begin("TRACE");
    krn_trace_str(text.text);
    krn_buf_adds(&trace_buf, ")");
    if (trace_file)
      krn_trace_line(trace_buf.text);
    else if (early_trace.len < 65536) {
      krn_buf_adds(&early_trace, trace_buf.text);
      krn_buf_addc(&early_trace, '\n');
    }
  }
  krn_buf_free(&text);
}

/* ------------------------------------------------------------------------
   Start and end. */

static char *env_text(const char *name) {
  const char *v = getenv(name);
  return v && *v ? krn_strdup(v) : NULL;
}

static char *read_key_file(const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) krn_fatal(KRN_STATUS_SETUP, "cannot read the key file %s: %s", path, strerror(errno));
  struct krn_buf b = {0};
  char chunk[4096];
  size_t n;
  krn_buf_add(&b, "", 0);
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (b.len + n > (size_t)MAX_KEY_FILE) {
      fclose(f);
      krn_buf_free(&b);
      krn_fatal(KRN_STATUS_SETUP, "the key file %s is larger than 16 MB", path);
    }
    krn_buf_add(&b, chunk, n);
  }
  int failed = ferror(f);
  fclose(f);
  if (failed) {
    krn_buf_free(&b);
    krn_fatal(KRN_STATUS_SETUP, "cannot read the key file %s", path);
  }
  if (memchr(b.text, '\0', b.len)) {
    krn_buf_free(&b);
    krn_fatal(KRN_STATUS_SETUP, "the key file %s holds a NUL byte", path);
  }
  return b.text;
}

static void read_screen_size(const char *text) {
  char *end;
  errno = 0;
  long w = strtol(text, &end, 10);
  if (end != text && (*end == 'x' || *end == 'X')) {
    const char *h_text = end + 1;
    long h = strtol(h_text, &end, 10);
    if (end != h_text && *end == '\0' && errno == 0 && w >= 1 && w <= MAX_SIDE && h >= 1 &&
        h <= MAX_SIDE && text[0] >= '0' && text[0] <= '9' && h_text[0] >= '0' && h_text[0] <= '9') {
      krn_opt.width = (int)w;
      krn_opt.height = (int)h;
      return;
    }
  }
  krn_fatal(KRN_STATUS_SETUP, "BAS2C_SCREEN_SIZE must be WIDTHxHEIGHT, each 1 to %d, not \"%s\"", MAX_SIDE,
            text);
}

static unsigned long long read_seed(const char *text) {
  char *end;
  errno = 0;
  unsigned long long seed = strtoull(text, &end, 10);
  if (text[0] < '0' || text[0] > '9' || *end != '\0' || errno != 0)
    krn_fatal(KRN_STATUS_SETUP, "BAS2C_SEED must be a whole number, not \"%s\"", text);
  return seed;
}

void _init_krn(void) {
  static int at_exit_set;
  char problem[200];
  if (krn_started) end_run();
  if (!at_exit_set) {
    atexit(end_at_exit);
    at_exit_set = 1;
  }
  memset(&krn_opt, 0, sizeof krn_opt);
  warned = 0;
  krn_started = 1; /* from here on the end of the run undoes what is done */
#ifdef KRN_CHECKED
  krn_check_start();
#endif
  krn_signals_start();
  char *key_file = env_text("BAS2C_KEYS_FILE");
  if (key_file) {
    krn_opt.keys = read_key_file(key_file);
    free(key_file);
  } else {
    const char *keys = getenv("BAS2C_KEYS");
    krn_opt.keys = keys ? krn_strdup(keys) : NULL;
  }
  krn_opt.files = env_text("BAS2C_FILES");
  if (!krn_opt.files) krn_opt.files = krn_strdup(".");
  krn_opt.trace = env_text("BAS2C_TRACE");
  krn_opt.screen = env_text("BAS2C_SCREEN");
  krn_opt.font = env_text("BAS2C_FONT");
  if (!krn_opt.font) krn_opt.font = krn_strdup(KRN_DEFAULT_FONT);
  krn_opt.width = DEFAULT_WIDTH;
  krn_opt.height = DEFAULT_HEIGHT;
  const char *size = getenv("BAS2C_SCREEN_SIZE");
  if (size && *size) read_screen_size(size);
  const char *real_time = getenv("BAS2C_REAL_TIME");
  krn_opt.real_time = real_time && *real_time && strcmp(real_time, "0") != 0;
  const char *seed = getenv("BAS2C_SEED");
  krn_opt.seed = seed && *seed ? read_seed(seed)
                               : (unsigned long long)time(NULL) * 6364136223846793005ull ^ (unsigned long long)getpid();
  krn_view_start(); /* view: window, captures, record and replay (a replay sets the seed, size, files) */
  krn_random_seed(krn_opt.seed);

  if (krn_opt.trace) {
    trace_to_stderr = strcmp(krn_opt.trace, "-") == 0;
    trace_file = trace_to_stderr ? stderr : fopen(krn_opt.trace, "w");
    if (!trace_file)
      krn_fatal(KRN_STATUS_SETUP, "cannot write the trace file %s: %s", krn_opt.trace, strerror(errno));
    if (early_trace.len) fputs(early_trace.text, trace_file);
  }
  krn_buf_free(&early_trace);
  if (!krn_files_start(krn_opt.files, problem, sizeof problem)) krn_fatal(KRN_STATUS_SETUP, "%s", problem);
  if (!krn_keys_start(krn_opt.keys, problem, sizeof problem)) krn_fatal(KRN_STATUS_SETUP, "%s", problem);
  krn_screen_start();
  screen_ready = 1;
  krn_device_start();
  main_module.m_process = (long)getpid();
}

void _destroy_krn(void) {
  int status = end_run();
  if (status != 0) exit(status);
}

void _exit_basic(int status) {
  if (krn_trace_on()) {
    krn_trace_begin("_exit_basic");
    krn_trace_int(status);
    krn_trace_end();
  }
  krn_finish(status);
}

void _escape(int unused) {
  (void)unused;
  krn_deliver_messages();
  if (_escape_ && krn_key_peek() == KEY_ESC) {
    krn_key_poll();
    krn_trace_line("_escape() = 27");
    krn_finish(0);
  }
}

void _wait(int milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  krn_deliver_messages();
  if (krn_trace_on()) {
    krn_trace_begin("_wait");
    krn_trace_int(milliseconds);
    krn_trace_end();
  }
  if (krn_view_wait(milliseconds)) return; /* view: a frame; the window's or a replay's time */
  if (krn_opt.real_time && milliseconds > 0) {
    fflush(stdout);
    struct timespec t = {milliseconds / 1000, (long)(milliseconds % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
  }
}
