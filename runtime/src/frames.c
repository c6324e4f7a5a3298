/* The frame points of a run and its virtual clock (see frames.h): the
   options of the window, the captures and record and replay, the frames
   they are given, the check of a replay against its recording, and the
   end of a run whose window was closed. */
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "capture.h"
#include "frames.h"
#include "replay.h"
#include "screen.h"
#include "util.h"
#include "window.h"

#define MAX_SCALE 64

struct krn_view_options krn_view;

/* Where the last drawing call stands in the program's C text; the
   header's call macros set them. */
int _krn_draw_line;
const char *_krn_draw_file;

static int started;           /* krn_view_start has run and krn_view_stop not yet */
static int stopping;          /* the run is ending: krn_view_end or krn_view_stop has run */
static long long clock_ms;    /* the virtual clock */
static long frames;           /* the frames so far */
static long frame_points;     /* the frame points so far */
static long key_checks;       /* the key checks so far */
static int have_frame;        /* frame 1 has been made */
static unsigned long long last_hash; /* the hash of the last frame */
static int close_seen;        /* the program was given the Esc of a closed window */
static long closed_at;        /* the frame point at which the window was found closed, 0 before */
static int diverged;          /* a verified replay differed from its recording */
static int frames_wanted;     /* something takes the frames: without, frame points only count */

static char *view_text(const char *name) {
  const char *v = getenv(name);
  return v && *v ? krn_strdup(v) : NULL;
}

static int view_flag(const char *name) {
  const char *v = getenv(name);
  return v && *v && strcmp(v, "0") != 0;
}

static int view_scale(void) {
  const char *v = getenv("BAS2C_SCALE");
  if (!v || !*v) return 0;
  char *end;
  errno = 0;
  long n = strtol(v, &end, 10);
  if (*end != '\0' || errno != 0 || n < 1 || n > MAX_SCALE || v[0] < '0' || v[0] > '9')
    krn_fatal(KRN_STATUS_SETUP, "BAS2C_SCALE must be a whole number from 1 to %d, not \"%s\"", MAX_SCALE, v);
  return (int)n;
}

static void read_view_options(void) {
  memset(&krn_view, 0, sizeof krn_view);
  krn_view.window = view_flag("BAS2C_WINDOW");
  krn_view.scale = view_scale();
  krn_view.frames = view_text("BAS2C_FRAMES");
  krn_view.video = view_text("BAS2C_VIDEO");
  krn_view.record = view_text("BAS2C_RECORD");
  krn_view.replay = view_text("BAS2C_REPLAY");
  krn_view.verify = view_flag("BAS2C_VERIFY");
  if (krn_view.verify && !krn_view.replay) krn_fatal(KRN_STATUS_SETUP, "BAS2C_VERIFY needs BAS2C_REPLAY");
  frames_wanted = krn_view.window || krn_view.frames || krn_view.video || krn_view.record || krn_view.verify ||
                  krn_opt.screen;
}

static void forget_view_options(void) {
  free(krn_view.frames);
  free(krn_view.video);
  free(krn_view.record);
  free(krn_view.replay);
  memset(&krn_view, 0, sizeof krn_view);
}

void krn_view_start(void) {
  char problem[600];
  started = 1;
  stopping = 0;
  clock_ms = 0;
  frames = frame_points = key_checks = closed_at = 0;
  have_frame = close_seen = diverged = 0;
  _krn_draw_line = 0;
  _krn_draw_file = NULL;
  read_view_options();
  if (krn_view.replay && !krn_replay_start(krn_view.replay, problem, sizeof problem))
    krn_fatal(KRN_STATUS_SETUP, "%s", problem);
  if (krn_view.record && !krn_record_start(krn_view.record, problem, sizeof problem))
    krn_fatal(KRN_STATUS_SETUP, "%s", problem);
  if (!krn_capture_start(krn_view.frames, krn_view.video, problem, sizeof problem)) krn_fatal(KRN_STATUS_SETUP, "%s", problem);
  if (krn_view.window && !krn_window_open(krn_opt.width, krn_opt.height, krn_view.scale, problem, sizeof problem))
    krn_fatal(KRN_STATUS_SETUP, "%s", problem);
}

/* ------------------------------------------------------------------------
   Frames. */

/* FNV-1a over the size and the pixels of page 0. */
static unsigned long long screen_hash(const unsigned char *pixels, int width, int height) {
  unsigned long long h = 14695981039346656037ull;
  const unsigned char size[4] = {(unsigned char)(width >> 8), (unsigned char)width, (unsigned char)(height >> 8),
                                 (unsigned char)height};
  for (int i = 0; i < 4; i++) h = (h ^ size[i]) * 1099511628211ull;
  size_t n = (size_t)width * (size_t)height;
  for (size_t i = 0; i < n; i++) h = (h ^ pixels[i]) * 1099511628211ull;
  return h;
}

/* Where the last drawing call stood: "FILE:LINE" with the file's last
   component, or "none". */
static void drawing_call(char *where, size_t size) {
  if (_krn_draw_line <= 0 || !krn_valid_address(_krn_draw_file)) {
    snprintf(where, size, "none");
    return;
  }
  const char *slash = strrchr(_krn_draw_file, '/');
  snprintf(where, size, "%s:%d", slash ? slash + 1 : _krn_draw_file, _krn_draw_line);
}

static void diverge(const char *format, ...) {
  struct krn_buf message = {0};
  va_list ap;
  va_start(ap, format);
  krn_buf_vprintf(&message, format, ap);
  va_end(ap);
  diverged = 1;
  krn_fatal(KRN_STATUS_DIVERGED, "%s", message.text);
}

static void verify_frame(unsigned long long hash, const char *where) {
  if (!krn_view.verify || diverged) return;
  unsigned long long recorded;
  char recorded_where[300];
  if (!krn_replay_frame(frames, &recorded, recorded_where, sizeof recorded_where))
    diverge("the replay differs from the recording at frame %ld (%lld ms): the recording ends after %ld frames; "
            "the last drawing call before it is at %s",
            frames, clock_ms, krn_replay_frames(), where);
  if (recorded != hash)
    diverge("the replay differs from the recording at frame %ld (%lld ms): the last drawing call before it is at %s "
            "(in the recording: %s)",
            frames, clock_ms, where, recorded_where);
}

static void new_frame(const unsigned char *pixels, unsigned long long hash) {
  char where[300];
  drawing_call(where, sizeof where);
  frames++;
  krn_record_frame(frames, clock_ms, hash, where);
  verify_frame(hash, where);
  if (krn_window_is_open()) krn_window_show(pixels);
  krn_capture_frame(frames, clock_ms, pixels);
  if (krn_opt.screen) krn_crash_screen_keep(pixels);
}

/* A new frame when page 0 changed since the last one. */
static void take_frame(void) {
  if (!frames_wanted || (have_frame && !krn_screen_touched)) return;
  krn_screen_touched = 0;
  const unsigned char *pixels = krn_screen_page0();
  if (!pixels) return;
  unsigned long long hash = screen_hash(pixels, krn_screen_width(), krn_screen_height());
  if (have_frame && hash == last_hash) return;
  have_frame = 1;
  last_hash = hash;
  new_frame(pixels, hash);
}

/* A window closed by its user ends the run: when the program has seen
   its Esc, at the next frame point; when it does not read keys, at the
   second frame point after the one that found it closed (recorded, so
   that a replay ends there too). */
static void end_when_closed(void) {
  krn_view_end_if_closed();
  if (krn_replaying() && frame_points == krn_replay_quit_point()) krn_finish(0);
  if (!krn_window_closed()) return;
  if (closed_at == 0) closed_at = frame_points;
  if (frame_points >= closed_at + 2) {
    krn_record_quit(frame_points);
    krn_finish(0);
  }
}

void krn_frame_point(void) {
  if (!started || stopping) return;
  frame_points++;
  end_when_closed();
  if (krn_window_is_open()) krn_window_events();
  take_frame();
}

void krn_view_end_if_closed(void) {
  if (close_seen && started && !stopping) krn_finish(0);
}

int krn_view_end(void) {
  if (!started || stopping) return 0;
  stopping = 1;
  int status = 0;
  take_frame();
  if (krn_view.verify && !diverged) {
    if (frames != krn_replay_frames()) {
      fflush(stdout);
      fprintf(stderr, "bas2c runtime: the replay differs from the recording: it ended after %ld frames, the "
                      "recording after %ld\n", frames, krn_replay_frames());
      status = KRN_STATUS_DIVERGED;
    } else {
      fflush(stdout);
      fprintf(stderr, "bas2c runtime: the replay gave the %ld frames of the recording\n", frames);
    }
  }
  if (diverged) status = KRN_STATUS_DIVERGED;
  return status;
}

void krn_view_stop(void) {
  if (!started) return;
  stopping = 1;
  krn_capture_stop(clock_ms);
  krn_record_replay_stop(frames);
  krn_window_close();
  krn_crash_screen_forget();
  forget_view_options();
  started = 0;
}

/* ------------------------------------------------------------------------
   Time, keys and the standard output. */

int krn_view_wait(int milliseconds) {
  krn_frame_point();
  clock_ms += milliseconds;
  if (krn_replaying()) return 1;
  if (!krn_window_is_open()) return 0;
  fflush(stdout);
  krn_window_sleep(milliseconds);
  return 1;
}

void krn_view_person_waited(void) { clock_ms += KRN_PERSON_MS; }

long long krn_virtual_ms(void) { return clock_ms; }

long krn_frame_count(void) { return frames; }

long krn_key_checks(void) { return key_checks; }

int krn_view_counts_key_checks(void) { return krn_view.record != NULL || krn_view.replay != NULL; }

int krn_key_checked(int raw) {
  long check = key_checks++;
  if (raw) krn_record_key(check, clock_ms, raw);
  if (raw != KRN_KEY_CLOSE) return raw;
  close_seen = 1;
  return KEY_ESC;
}

int krn_view_quiet_printxy(void) { return krn_view.window || krn_opt.screen != NULL; }
