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

#ifdef __cplusplus
}
#endif

#endif
