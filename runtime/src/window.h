/* The live window (window.c, SDL2): what the other parts call. */
#ifndef KRN_WINDOW_H
#define KRN_WINDOW_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A raw key: the window was closed. The program sees it as Esc. */
#define KRN_KEY_CLOSE (-2)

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

#ifdef __cplusplus
}
#endif

#endif
