/* Seeing a run: the live window, the captures (a PNG per frame, an
   animated GIF, screenshots, the screen kept for a crash) and the record
   and replay of a run. What these parts share with each other and with
   the rest of the runtime, which calls them through a few hooks (marked
   "view:" where they stand).

   A frame point is a WAIT, a REDRAW, a key read (KEY, GETKEY, GETCHAR, a
   menu's or dialog's key), an INPUT and the end of the run. At a frame
   point where page 0 differs from the last frame, the run has a new
   frame: it is numbered from 1, shown in the window, written to the
   frames folder and the animation, and its hash is recorded or checked.

   The virtual clock is the run's time as the device would spend it: each
   WAIT adds its milliseconds, each read that waits for a person (a key
   for GETKEY, GETCHAR, a menu or a dialog, a line for INPUT) adds
   KRN_PERSON_MS. It never depends on the real time, so a replay gives
   every frame the time it had. */
#ifndef KRN_VIEW_H
#define KRN_VIEW_H

#include <stddef.h>
#include <stdio.h>

#include "rt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The exit status of a replay with --verify whose frames differ from its
   recording. */
#define KRN_STATUS_DIVERGED 4
/* The virtual time a read that waits for a person takes. */
#define KRN_PERSON_MS 500
/* A raw key: the window was closed. The program sees it as Esc. */
#define KRN_KEY_CLOSE (-2)

/* The options of seeing a run, from the environment (frames.c). */
struct krn_view_options {
  int window;   /* BAS2C_WINDOW: the screen in a window, keys from it */
  int scale;    /* BAS2C_SCALE: window pixels per screen pixel; 0: the largest that fits the display */
  char *frames; /* BAS2C_FRAMES: the folder of a PNG per frame, or NULL */
  char *video;  /* BAS2C_VIDEO: the animated GIF of the run, or NULL */
  char *record; /* BAS2C_RECORD: the recording made, or NULL */
  char *replay; /* BAS2C_REPLAY: the recording replayed, or NULL */
  int verify;   /* BAS2C_VERIFY: the replay stops at the first frame that differs */
};
extern struct krn_view_options krn_view;

/* ---- frames.c: the frame points and the virtual clock ---- */

/* Reads the options and starts what they ask for; a replay sets the seed,
   the screen size and the files folder in krn_opt. Called by _init_krn
   once the run's own options are read, before the seed is used. */
void krn_view_start(void);
/* The last frame point, then everything is closed. Gives 0, or
   KRN_STATUS_DIVERGED when a verified replay differed. */
int krn_view_stop(void);
void krn_frame_point(void);
/* WAIT's time: a frame point, the virtual clock, and in a window the real
   wait (events are handled meanwhile). Gives 1 when the wait is done
   (window or replay), 0 when the caller waits as it always did. */
int krn_view_wait(int milliseconds);
/* A read that waited for a person has ended. */
void krn_view_person_waited(void);
long long krn_virtual_ms(void);
/* The number of frames so far. */
long krn_frame_count(void);
/* PRINTXY writes no line to standard output: a window or a screen file
   shows it. */
int krn_view_quiet_printxy(void);
/* A key check (a peek, poll or wait of the keys) gave raw (0: none).
   Records it, and gives what the program sees: a closed window is Esc. */
int krn_key_checked(int raw);
/* The key checks so far: the number of the next one. */
long krn_key_checks(void);
/* A frame point or key wait after the program saw the window closed ends
   the run. */
void krn_view_end_if_closed(void);

/* ---- screen.c: what the views read of the screen ---- */

/* Set whenever page 0 may have changed; frame points clear it. */
extern int krn_screen_touched;
const unsigned char *krn_screen_page0(void);
int krn_screen_width(void);
int krn_screen_height(void);
/* The runtime's own drawing (menus, dialogs), on page 0 in FONT 0,
   leaving the program's page, ink and font as they were. */
void krn_screen_box(int x1, int y1, int x2, int y2, int colour);
void krn_screen_label(int x, int y, const char *text, int colour);
int krn_screen_label_height(void);
int krn_screen_label_width(const char *text);
/* A copy of page 0, and page 0 made that copy again (the copy is freed). */
unsigned char *krn_screen_save(void);
void krn_screen_restore(unsigned char *saved);

/* ---- popups.c: menus and dialogs drawn on the screen ---- */

/* The menu at (x, y) (off the screen: centred) with item `chosen` (1 is
   the first) selected. */
void krn_popup_menu(int x, int y, const char *const *items, int count, int chosen);
/* A dialog: the question and, for one that edits a string, the text so
   far (NULL: a yes or no question). */
void krn_popup_dialog(const char *question, const char *answer);
/* The screen as it was before the menu or dialog. */
void krn_popup_close(void);

/* ---- capture.c: PNG files, the frames folder, the animation ---- */

/* Writes pixels (colours 0 to 3, width by height) as a 2-bit grey PNG;
   gives 0 with a message when it cannot. */
int krn_png_write_file(const char *path, const unsigned char *pixels, int width, int height);
int krn_capture_start(char *problem, size_t problem_size);
/* A new frame, numbered n, at virtual time ms. */
void krn_capture_frame(long n, long long ms, const unsigned char *pixels);
void krn_capture_stop(long long end_ms);
/* F12 in the window: the frame shown, as bas2c-screenshot-N.png in the
   current folder. */
void krn_capture_screenshot(const unsigned char *pixels);
/* The screen file of a crash: the last frame, kept encoded as a PNG, and
   written by krn_crash_screen_write with open, write and close only, which
   a signal handler may call. */
void krn_crash_screen_keep(const unsigned char *pixels);
void krn_crash_screen_write(void);
void krn_crash_screen_forget(void);

/* ---- window.c: the live window ---- */

int krn_window_open(int width, int height, int scale, char *problem, size_t problem_size);
void krn_window_close(void);
int krn_window_is_open(void);
/* Shows a frame (and keeps it, to show again when the window needs it). */
void krn_window_show(const unsigned char *pixels);
/* Handles the window's events; keys wait in its queue. */
void krn_window_events(void);
/* Events are handled every few milliseconds during the Esc checks. */
void krn_window_events_now_and_then(void);
int krn_window_key_peek(void);
int krn_window_key_poll(void);
/* Waits for a key (KRN_KEY_CLOSE once the window is closed). */
int krn_window_key_wait(void);
/* Waits ms of real time, handling events. */
void krn_window_sleep(int milliseconds);
/* The window was closed by its user, and the frame points since then. */
int krn_window_closed(void);

/* ---- replay.c: the recording of a run and its replay ---- */

int krn_record_start(const char *path, char *problem, size_t problem_size);
int krn_replay_start(const char *path, char *problem, size_t problem_size);
/* Closes the recording (its end line) and the replay (its files folder). */
void krn_record_replay_stop(long frames);
int krn_replaying(void);
/* The raw key the recording gives at this key check (0: none). */
int krn_replay_key(void);
/* The next input line of the recording: 1 with the line, 0 at the end. */
int krn_replay_line(struct krn_buf *line);
/* Writes what the run did. */
void krn_record_key(long check, long long ms, int raw);
void krn_record_line(const char *text, int ended);
void krn_record_quit(long frame_point);
void krn_record_frame(long n, long long ms, unsigned long long hash, const char *where);
/* A file the program names, before it is used: its contents go into the
   recording the first time. */
void krn_record_file(const char *name);
/* The frame point at which the recorded run ended because its window
   was closed; -1 when it did not. */
long krn_replay_quit_point(void);
/* The recorded frame n: 1 with its hash and where its last drawing call
   stood; 0 when the recording has no such frame. */
int krn_replay_frame(long n, unsigned long long *hash, char *where, size_t where_size);
long krn_replay_frames(void);

/* ---- files.c ---- */

/* The contents of the regular file name of the files folder, at most
   limit bytes and one more (so that a larger file shows): 1, or 0 when
   there is no such file (error is left as it was). */
int krn_file_contents(const char *name, struct krn_buf *out, size_t limit);

#ifdef __cplusplus
}
#endif

#endif
