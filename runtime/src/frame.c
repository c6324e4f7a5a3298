/* The program frame: the run's options, the start of a run, which starts
   the parts and registers what ends them, its end, TRACE, the Esc check
   of loops, EXIT PROGRAM and WAIT. */
#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "console.h"
#include "device.h"
#include "files.h"
#include "fixed.h"
#include "frames.h"
#include "keys.h"
#include "messages.h"
#include "replay.h"
#include "screen.h"
#include "signals.h"
#include "util.h"

#ifndef KRN_DEFAULT_FONT
#define KRN_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
#endif

#define DEFAULT_WIDTH 160
#define DEFAULT_HEIGHT 100
#define MAX_SIDE 4096
#define MAX_KEY_FILE (16L * 1024 * 1024)

static int krn_started; /* a run has started and not ended */

static struct _module main_module;
struct _module *_ptr_main_module = &main_module;

/* ------------------------------------------------------------------------
   The options. */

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

/* ------------------------------------------------------------------------
   The loop check. A translated program's loops count down the passes
   _krn_loop_end gave them and look again when they run out, or at once
   when _krn_look_now is set (krnuser.h); a program built without that
   header calls _escape at every pass. Keys from a script and
   messages arrive only through calls that ask for attention (a key taken,
   a message sent), so between those the check needs to look only while
   something is there to see: a message waiting, or Esc next. Keys from
   the terminal or the window arrive by themselves: they are looked for
   about every millisecond (the window's events are handled then), the
   passes between two looks following the time a pass takes. A recording
   or a replay counts every key check, so that the keys come at the same
   checks again: there, every pass looks. */

#define LOOK_NEVER INT_MAX         /* no look until attention is asked for */
#define LOOK_INTERVAL_NS 1000000LL /* from the terminal: a look every millisecond */
#define MAX_STRIDE 16384           /* at most this many passes between two looks */

static int stride = 1;         /* from the terminal: the passes between two looks */
static long long last_look_ns; /* when the terminal was last looked at */

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* The stride that makes the next look come LOOK_INTERVAL_NS after this
   one, when the passes since the last look took elapsed_ns. */
static int next_stride(long long elapsed_ns) {
  long long passes = elapsed_ns > 0 ? (long long)stride * LOOK_INTERVAL_NS / elapsed_ns : MAX_STRIDE;
  return passes < 1 ? 1 : passes > MAX_STRIDE ? MAX_STRIDE : (int)passes;
}

/* The passes until the next look, which may also be the next pass
   (_krn_look_now); asked: this look was asked for, not counted down,
   next_key: the key the look saw next. */
static int plan_next_look(int asked, int next_key) {
  _krn_look_now = 0;
  if (krn_messages_waiting() || next_key == KEY_ESC || krn_view_counts_key_checks()) {
    _krn_look_now = 1;
    return 0;
  }
  if (!krn_keys_arrive_anytime()) return LOOK_NEVER;
  long long now = now_ns();
  if (!asked) stride = next_stride(now - last_look_ns);
  last_look_ns = now;
  return stride - 1;
}

/* ------------------------------------------------------------------------
   The start and end of a run. */

/* The end of the frame's own part: the options are forgotten. */
static void forget_options(void) {
  krn_started = 0;
  free(krn_opt.keys);
  free(krn_opt.files);
  free(krn_opt.trace);
  free(krn_opt.screen);
  free(krn_opt.font);
  memset(&krn_opt, 0, sizeof krn_opt);
}

/* view: the last frame point of the run, before anything stops; a
   verified replay that differed ends the run with KRN_STATUS_DIVERGED. */
static void take_last_frame(void) {
  int status = krn_view_end();
  if (status != 0) krn_end_status(status);
}

/* The screen file is written before the screen stops; a file that cannot
   be written ends the run with KRN_STATUS_SETUP. */
static void write_screen(void) {
  if (krn_opt.screen && !krn_screen_write_png(krn_opt.screen)) krn_end_status(KRN_STATUS_SETUP);
}

static void read_options(void) {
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
}

/* Each part is started after what undoes it is registered, so that a run
   that ends while it starts undoes what it did; the end runs the hooks
   the other way round. */
void _init_krn(void) {
  char problem[200];
  krn_end_run(); /* a run that was not ended */
  memset(&krn_opt, 0, sizeof krn_opt);
  krn_warn_reset();
  krn_started = 1;
#ifdef KRN_CHECKED
  krn_check_start();
#endif
  krn_at_end(forget_options);
  krn_at_end(krn_signals_stop);
  krn_signals_start();
  krn_at_end(krn_trace_close);
  krn_at_end(krn_messages_stop);
  krn_at_end(krn_fixed_stop);
  read_options();
  krn_at_end(krn_view_stop);
  krn_view_start(); /* view: window, captures, record and replay (a replay sets the seed, size, files) */
  krn_random_seed(krn_opt.seed);
  if (!krn_trace_open(krn_opt.trace))
    krn_fatal(KRN_STATUS_SETUP, "cannot write the trace file %s: %s", krn_opt.trace, strerror(errno));
  krn_at_end(krn_files_stop);
  krn_files_before_use(krn_record_file); /* view: a recording keeps a file as it was */
  if (!krn_files_start(krn_opt.files, problem, sizeof problem)) krn_fatal(KRN_STATUS_SETUP, "%s", problem);
  krn_at_end(krn_keys_stop);
  if (!krn_keys_start(krn_opt.keys, problem, sizeof problem)) krn_fatal(KRN_STATUS_SETUP, "%s", problem);
  krn_at_end(krn_screen_stop);
  krn_screen_start(krn_opt.width, krn_opt.height, krn_opt.font, krn_opt.screen != NULL);
  krn_at_end(write_screen);
  krn_at_end(krn_device_stop);
  krn_device_start();
  krn_at_end(take_last_frame);
  stride = 1;
  last_look_ns = now_ns();
  main_module.m_process = (long)getpid();
}

void _destroy_krn(void) {
  int status = krn_end_run();
  if (status != 0) exit(status);
}

/* A line of the program's TRACE: to the trace file, or kept for it
   before the run starts. */
void TRACE(const char *format, ...) {
  struct krn_buf text = {0};
  va_list ap;
  va_start(ap, format);
  krn_format(&text, format, ap);
  va_end(ap);
  if (krn_trace_on() || !krn_started) {
    krn_trace_begin("TRACE");
    krn_trace_str(text.text);
    if (krn_trace_on())
      krn_trace_end();
    else
      krn_trace_keep();
  }
  krn_buf_free(&text);
}

void _exit_basic(int status) {
  if (krn_trace_on()) {
    krn_trace_begin("_exit_basic");
    krn_trace_int(status);
    krn_trace_end();
  }
  krn_finish(status);
}

int _krn_loop_begin(void) { return krn_attention_taken(); }

int _krn_loop_end(int asked) {
  int next_key = krn_key_peek();
  if (_escape_ && next_key == KEY_ESC) {
    krn_key_poll();
    krn_trace_line("_escape() = 27");
    krn_finish(0);
  }
  return plan_next_look(asked, next_key);
}

void _escape(int unused) {
  (void)unused;
  int asked = _krn_loop_begin();
  krn_deliver_messages();
  _krn_loop_end(asked);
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
    krn_attention(); /* keys may have come while it waited */
  }
}
