/* Captures of the screen (capture.c): the frames folder, the animation,
   screenshots and the screen a crash leaves. */
#ifndef KRN_CAPTURE_H
#define KRN_CAPTURE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Frames go to the folder frames (NULL: none) and the animated GIF
   animation (NULL: none); both names are kept until krn_capture_stop. */
int krn_capture_start(const char *frames, const char *animation, char *problem, size_t problem_size);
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

#ifdef __cplusplus
}
#endif

#endif
