/* The screen (screen.c): what the other parts call. */
#ifndef KRN_SCREEN_H
#define KRN_SCREEN_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A screen of width by height pixels, its text drawn with the font file
   at font_path; a font that cannot be loaded is reported when the screen
   is to be written to a file (file_wanted). */
void krn_screen_start(int width, int height, const char *font_path, int file_wanted);
void krn_screen_stop(void);
int krn_screen_write_png(const char *path);
int krn_screen_pixel(int page, int x, int y); /* colour 0 to 3, or -1 outside */
void krn_screen_console(const char *text);    /* a PRINT line */
void krn_screen_text_at(int x, int y, const char *text);
int krn_text_width(const char *text, size_t n);
size_t krn_char_count(const char *text, size_t n); /* UTF-8 characters */
int krn_line_height(void);
int krn_cell_width(void);

/* What the views (frames.c, popups.c, capture.c) read of the screen and
   draw on it. */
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

#ifdef __cplusplus
}
#endif

#endif
