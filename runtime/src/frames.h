/* Seeing a run (frames.c): the live window (window.c), the captures (a
   PNG per frame, an animated GIF, screenshots, the screen kept for a
   crash: capture.c) and the record and replay of a run (replay.c), which
   frames.c starts, stops and gives the frames; the rest of the runtime
   calls them through a few hooks (marked "view:" where they stand).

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
#ifndef KRN_FRAMES_H
#define KRN_FRAMES_H

#ifdef __cplusplus
extern "C" {
#endif

/* The exit status of a replay with --verify whose frames differ from its
   recording. */
#define KRN_STATUS_DIVERGED 4
/* The virtual time a read that waits for a person takes. */
#define KRN_PERSON_MS 500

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

/* Reads the options and starts what they ask for; a replay sets the seed,
   the screen size and the files folder in krn_opt. Called by _init_krn
   once the run's own options are read, before the seed is used. */
void krn_view_start(void);
/* The end of a run: the last frame point (before the screen stops). Gives
   0, or KRN_STATUS_DIVERGED when a verified replay differed. */
int krn_view_end(void);
/* Closes the window, the captures and the recording or replay (also when
   the run ends while it starts). */
void krn_view_stop(void);
/* Every key check is counted (a recording or a replay): the loop check
   looks at the keys at every pass. */
int krn_view_counts_key_checks(void);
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

#ifdef __cplusplus
}
#endif

#endif
