/* The program's frame (frame.c): the run's options, read from the
   environment at the start of a run, when the frame starts the parts. */
#ifndef KRN_FRAME_H
#define KRN_FRAME_H

#ifdef __cplusplus
extern "C" {
#endif

/* The run's options. */
struct krn_options {
  char *keys;              /* key script text, or NULL */
  char *files;             /* files folder */
  char *trace;             /* trace file, or NULL */
  char *screen;            /* PNG written at the end, or NULL */
  char *font;              /* font file */
  int width, height;       /* screen size */
  int real_time;           /* WAIT really waits */
  unsigned long long seed; /* the seed of RND */
};
extern struct krn_options krn_opt;
/* A run has started and not ended. */
extern int krn_started;

#ifdef __cplusplus
}
#endif

#endif
