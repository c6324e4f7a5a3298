/* The screen: four pages of pixels in four grey levels, the drawing
   statements, text drawn with FreeType, WRAP, and the PNG file written at
   the end of the run. */
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "png_file.h"
#include "screen.h"
#include "util.h"

#define PAGES 4
#define COORD_MIN (-32768)
#define COORD_MAX 32767

static unsigned char *pages[PAGES];
static int width, height, page, ink, paper, font;
static int console_row; /* the row of the next PRINT line */
static char *font_path;  /* the font file */
static int file_wanted;  /* the screen is written to a file at the end */

/* Pixel sizes of FONT 0 (the one a program starts with), 1 and 2. */
static const int font_pixels[] = {8, 10, 13};
#define DEFAULT_FONT 0

static FT_Library library;
static FT_Face face;
static int face_state;    /* 0 not tried, 1 loaded, -1 not to be had */
static int face_size = -1; /* the FONT the face is set to */

/* The cell of each font: the advance of a character and a line's height,
   with the baseline's distance from the top. */
static int cell_w, cell_h, ascent;

static void trace_ints(const char *name, int n, const int *values) {
  if (!krn_trace_on()) return;
  krn_trace_begin(name);
  for (int i = 0; i < n; i++) krn_trace_int(values[i]);
  krn_trace_end();
}

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

static int clamp_long(long v) { return v < COORD_MIN ? COORD_MIN : v > COORD_MAX ? COORD_MAX : (int)v; }

int krn_screen_touched;

static unsigned char *page_pixels(int n) {
  if (n == 0) krn_screen_touched = 1; /* view: the next frame point looks at page 0 */
  if (!pages[n]) {
    pages[n] = krn_alloc((size_t)width * (size_t)height);
    memset(pages[n], WHITE, (size_t)width * (size_t)height);
  }
  return pages[n];
}

void krn_screen_start(int w, int h, const char *font_file, int to_file) {
  krn_screen_stop();
  width = w;
  height = h;
  font_path = krn_strdup(font_file);
  file_wanted = to_file;
  page = 0;
  ink = BLACK;
  paper = WHITE;
  font = DEFAULT_FONT;
  console_row = 0;
  page_pixels(0);
}

void krn_screen_stop(void) {
  for (int i = 0; i < PAGES; i++) {
    free(pages[i]);
    pages[i] = NULL;
  }
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
  face = NULL;
  library = NULL;
  face_state = 0;
  face_size = -1;
  free(font_path);
  font_path = NULL;
}

int krn_screen_pixel(int n, int x, int y) {
  if (n < 0 || n >= PAGES || !pages[n] || x < 0 || y < 0 || x >= width || y >= height) return -1;
  return pages[n][(size_t)y * (size_t)width + (size_t)x];
}

static void plot(int x, int y, int colour) {
  if (x >= 0 && y >= 0 && x < width && y < height) page_pixels(page)[(size_t)y * (size_t)width + (size_t)x] = (unsigned char)colour;
}

/* A row of pixels from x1 to x2, cut to the screen. */
static void span(int x1, int x2, int y, int colour) {
  if (y < 0 || y >= height) return;
  if (x1 > x2) {
    int t = x1;
    x1 = x2;
    x2 = t;
  }
  if (x2 < 0 || x1 >= width) return;
  x1 = clamp(x1, 0, width - 1);
  x2 = clamp(x2, 0, width - 1);
  memset(page_pixels(page) + (size_t)y * (size_t)width + (size_t)x1, colour, (size_t)(x2 - x1 + 1));
}

static void fill_box(int x1, int y1, int x2, int y2, int colour) {
  if (y1 > y2) {
    int t = y1;
    y1 = y2;
    y2 = t;
  }
  y1 = clamp(y1, -1, height);
  y2 = clamp(y2, -1, height);
  for (int y = y1; y <= y2; y++) span(x1, x2, y, colour);
}

/* ------------------------------------------------------------------------
   Drawing statements. Coordinates are cut to the device's 16-bit range
   first, so that no statement runs long. */

void _cls(void) {
  trace_ints("_cls", 0, NULL);
  memset(page_pixels(page), paper, (size_t)width * (size_t)height);
  console_row = 0;
}

void _ink(int colour) {
  trace_ints("_ink", 1, &colour);
  ink = clamp(colour, WHITE, BLACK);
}

void _paper(int colour) {
  trace_ints("_paper", 1, &colour);
  paper = clamp(colour, WHITE, BLACK);
}

void _font(int n) {
  trace_ints("_font", 1, &n);
  font = clamp(n, 0, 2);
}

void _page(int n) {
  trace_ints("_page", 1, &n);
  if (n < 0 || n >= PAGES) {
    krn_fail(ERR_ARGUMENT);
    return;
  }
  page = n;
}

void _pagecopy(int from, int to, int x, int y, int w, int h) {
  int args[] = {from, to, x, y, w, h};
  trace_ints("_pagecopy", 6, args);
  if (from < 0 || from >= PAGES || to < 0 || to >= PAGES) {
    krn_fail(ERR_ARGUMENT);
    return;
  }
  long x1 = x < 0 ? 0 : x, y1 = y < 0 ? 0 : y;
  long x2 = (long)x + w, y2 = (long)y + h; /* exclusive */
  if (x2 > width) x2 = width;
  if (y2 > height) y2 = height;
  if (x1 >= x2 || y1 >= y2) return;
  unsigned char *src = page_pixels(from), *dst = page_pixels(to);
  for (long row = y1; row < y2; row++)
    memmove(dst + (size_t)row * (size_t)width + (size_t)x1, src + (size_t)row * (size_t)width + (size_t)x1,
            (size_t)(x2 - x1));
}

void _point(int x, int y) {
  int args[] = {x, y};
  trace_ints("_point", 2, args);
  plot(x, y, ink);
}

static void line(int x1, int y1, int x2, int y2) {
  x1 = clamp(x1, COORD_MIN, COORD_MAX);
  y1 = clamp(y1, COORD_MIN, COORD_MAX);
  x2 = clamp(x2, COORD_MIN, COORD_MAX);
  y2 = clamp(y2, COORD_MIN, COORD_MAX);
  int dx = abs(x2 - x1), dy = -abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(x1, y1, ink);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void _line(int x1, int y1, int x2, int y2) {
  int args[] = {x1, y1, x2, y2};
  trace_ints("_line", 4, args);
  line(x1, y1, x2, y2);
}

void _rect(int x1, int y1, int x2, int y2) {
  int args[] = {x1, y1, x2, y2};
  trace_ints("_rect", 4, args);
  span(x1, x2, y1, ink);
  span(x1, x2, y2, ink);
  fill_box(x1, y1, x1, y2, ink);
  fill_box(x2, y1, x2, y2, ink);
}

void _rectfill(int x1, int y1, int x2, int y2) {
  int args[] = {x1, y1, x2, y2};
  trace_ints("_rectfill", 4, args);
  fill_box(x1, y1, x2, y2, ink);
}

/* The midpoint circle: four spans or eight points at every step. */
static void circle(int cx, int cy, int r, int filled) {
  if (r < 0) return;
  cx = clamp(cx, COORD_MIN, COORD_MAX);
  cy = clamp(cy, COORD_MIN, COORD_MAX);
  r = clamp(r, 0, COORD_MAX);
  /* nothing of it on the screen */
  if ((long)cx + r < 0 || (long)cx - r >= width || (long)cy + r < 0 || (long)cy - r >= height) return;
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    if (filled) {
      span(cx - x, cx + x, cy + y, ink);
      span(cx - x, cx + x, cy - y, ink);
      span(cx - y, cx + y, cy + x, ink);
      span(cx - y, cx + y, cy - x, ink);
    } else {
      plot(cx + x, cy + y, ink);
      plot(cx - x, cy + y, ink);
      plot(cx + x, cy - y, ink);
      plot(cx - x, cy - y, ink);
      plot(cx + y, cy + x, ink);
      plot(cx - y, cy + x, ink);
      plot(cx + y, cy - x, ink);
      plot(cx - y, cy - x, ink);
    }
    y++;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      x--;
      err += 2 * (y - x) + 1;
    }
  }
}

void _circle(int x, int y, int r) {
  int args[] = {x, y, r};
  trace_ints("_circle", 3, args);
  circle(x, y, r, 0);
}

void _circfill(int x, int y, int r) {
  int args[] = {x, y, r};
  trace_ints("_circfill", 3, args);
  circle(x, y, r, 1);
}

/* ------------------------------------------------------------------------
   Text. */

/* The next character of UTF-8 text at *i (a byte that does not start a
   valid sequence stands for itself, as in Latin-1). */
static unsigned long next_char(const unsigned char *s, size_t n, size_t *i) {
  unsigned long c = s[*i];
  int more = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
  if (c >= 0xF5) more = 0;
  if (more && *i + (size_t)more < n) {
    unsigned long v = c & (0x3F >> more);
    int ok = 1;
    for (int k = 1; k <= more; k++) {
      unsigned char t = s[*i + (size_t)k];
      if ((t & 0xC0) != 0x80) ok = 0;
      v = (v << 6) | (t & 0x3F);
    }
    if (ok) {
      *i += (size_t)more + 1;
      return v;
    }
  }
  (*i)++;
  return c;
}

size_t krn_char_count(const char *text, size_t n) {
  size_t count = 0;
  for (size_t i = 0; i < n; count++) next_char((const unsigned char *)text, n, &i);
  return count;
}

/* Loads the font when first needed and sets the current FONT's size. */
static void use_font(void) {
  if (face_state == 0) {
    face_state = -1;
    struct stat st;
    if (font_path && stat(font_path, &st) == 0 && FT_Init_FreeType(&library) == 0) {
      if (FT_New_Face(library, font_path, 0, &face) == 0)
        face_state = 1;
      else
        face = NULL;
    }
    if (face_state != 1 && file_wanted) {
      char message[600];
      snprintf(message, sizeof message, "cannot load the font %s: text is not drawn on the screen (set BAS2C_FONT)",
               font_path ? font_path : "");
      krn_warn_once(KRN_WARN_FONT, message);
    }
  }
  if (face_size == font) return;
  face_size = font;
  int px = font_pixels[font];
  if (face_state == 1 && FT_Set_Pixel_Sizes(face, 0, (FT_UInt)px) == 0) {
    FT_Size_Metrics *m = &face->size->metrics;
    cell_w = (int)((m->max_advance + 32) >> 6);
    ascent = (int)((m->ascender + 63) >> 6);
    cell_h = ascent + (int)((-m->descender + 63) >> 6);
  } else {
    cell_w = (px * 6 + 5) / 10;
    ascent = px;
    cell_h = px + px / 4;
  }
  if (cell_w < 1) cell_w = 1;
  if (cell_h < 1) cell_h = 1;
}

int krn_cell_width(void) {
  use_font();
  return cell_w;
}

int krn_line_height(void) {
  use_font();
  return cell_h;
}

int krn_text_width(const char *text, size_t n) {
  return krn_int_product(krn_char_count(text, n), (size_t)krn_cell_width());
}

static void draw_glyph(int x, int baseline, unsigned long c) {
  if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return;
  FT_GlyphSlot g = face->glyph;
  FT_Bitmap *bm = &g->bitmap;
  for (unsigned row = 0; row < bm->rows; row++) {
    const unsigned char *bits = bm->buffer + (long)row * bm->pitch;
    for (unsigned col = 0; col < bm->width; col++) {
      int on = bm->pixel_mode == FT_PIXEL_MODE_MONO ? (bits[col >> 3] >> (7 - (col & 7))) & 1 : bits[col] >= 128;
      if (on) plot(x + g->bitmap_left + (int)col, baseline - g->bitmap_top + (int)row, ink);
    }
  }
}

/* n bytes of text on one line, its top left corner at (x, y). */
static void draw_text(int x, int y, const char *text, size_t n) {
  use_font();
  if (face_state != 1) return;
  x = clamp(x, COORD_MIN, COORD_MAX);
  y = clamp(y, COORD_MIN, COORD_MAX);
  if (y >= height || y + cell_h <= 0) return;
  for (size_t i = 0; i < n && x < width;) {
    unsigned long c = next_char((const unsigned char *)text, n, &i);
    if (x + cell_w > 0 && c > ' ') draw_glyph(x, y + ascent, c);
    x += cell_w;
  }
}

/* The text's lines, with the first at (x, y). */
void krn_screen_text_at(int x, int y, const char *text) {
  use_font();
  if (_c_coords) {
    x = clamp(x, COORD_MIN, COORD_MAX) * cell_w;
    y = clamp(y, COORD_MIN, COORD_MAX) * cell_h;
  }
  for (;;) {
    const char *end = strchr(text, '\n');
    size_t n = end ? (size_t)(end - text) : strlen(text);
    draw_text(x, y, text, n);
    if (!end) break;
    text = end + 1;
    y = clamp(y, COORD_MIN, COORD_MAX) + cell_h;
  }
}

/* A PRINT line on the console of the screen: rows of whole characters
   from the top; a line longer than the screen is wide goes on in the next
   row, and at the bottom everything moves up a row. */
void krn_screen_console(const char *text) {
  use_font();
  int columns = width / cell_w > 0 ? width / cell_w : 1;
  int rows = height / cell_h > 0 ? height / cell_h : 1;
  unsigned char *pixels = page_pixels(page);
  size_t len = strlen(text), i = 0;
  do {
    /* one row: up to `columns` characters, ending at a line end */
    size_t start = i;
    int count = 0;
    while (i < len && text[i] != '\n' && count < columns) {
      next_char((const unsigned char *)text, len, &i);
      count++;
    }
    size_t end = i;
    if (i < len && text[i] == '\n') i++;
    if (console_row >= rows) {
      if (rows > 1) { /* rows of a whole line fit the screen */
        size_t row_bytes = (size_t)cell_h * (size_t)width;
        memmove(pixels, pixels + row_bytes, (size_t)(rows - 1) * row_bytes);
      }
      console_row = rows - 1;
    }
    fill_box(0, console_row * cell_h, width - 1, (console_row + 1) * cell_h - 1, paper);
    draw_text(0, console_row * cell_h, text + start, end - start);
    console_row++;
  } while (i < len);
}

/* WRAP: the text broken into lines that fit w pixels (at spaces with
   WRAP_WORD, anywhere with WRAP_CHAR; a line end always breaks), aligned
   in the box; lines below the box's height are not drawn. Gives the
   number of lines the whole text needs. */
int _wrap(const char *text, int x, int y, int w, int h, int align, int wrap) {
  const char *s = krn_str(text);
  if (krn_trace_on()) {
    krn_trace_begin("_wrap");
    krn_trace_str(s);
    int args[] = {x, y, w, h, align, wrap};
    for (int i = 0; i < 6; i++) krn_trace_int(args[i]);
  }
  use_font();
  int columns = w / cell_w > 0 ? w / cell_w : 1;
  size_t len = strlen(s), i = 0;
  int lines = 0;
  while (i < len || lines == 0) {
    size_t start = i, cut = i, last_space = 0;
    int count = 0, have_space = 0;
    while (cut < len && s[cut] != '\n' && count < columns) {
      if (s[cut] == ' ') {
        last_space = cut;
        have_space = 1;
      }
      next_char((const unsigned char *)s, len, &cut);
      count++;
    }
    size_t end = cut, next = cut;
    if (cut < len && s[cut] == '\n') {
      next = cut + 1;
    } else if (cut < len && wrap == WRAP_WORD && s[cut] != ' ' && have_space) {
      end = last_space; /* break at the last space; the word goes on the next line */
      next = last_space + 1;
    } else if (cut < len && s[cut] == ' ') {
      next = cut + 1;
    }
    while (end > start && s[end - 1] == ' ' && wrap == WRAP_WORD) end--;
    int line_w = krn_text_width(s + start, end - start);
    int dx = align == ALIGN_CENTER ? (w - line_w) / 2 : align == ALIGN_RIGHT ? w - line_w : 0;
    if ((long)(lines + 1) * cell_h <= h)
      draw_text(clamp_long((long)x + dx), clamp_long((long)y + (long)lines * cell_h), s + start, end - start);
    lines++;
    if (next >= len) break;
    i = next;
  }
  if (krn_trace_on()) {
    krn_trace_results();
    krn_trace_int(lines);
    krn_trace_end();
  }
  return lines;
}

/* ------------------------------------------------------------------------
   The PNG file of page 0 (capture.c writes it), and what the views read
   and draw. */

int krn_screen_write_png(const char *path) { return krn_png_write_file(path, page_pixels(0), width, height); }

const unsigned char *krn_screen_page0(void) { return pages[0]; }

int krn_screen_width(void) { return width; }

int krn_screen_height(void) { return height; }

/* The program's page, ink and font, while the runtime draws its own. */
struct drawing_state {
  int page, ink, font; /* as the program set them */
};

static struct drawing_state runtime_drawing(int colour) {
  struct drawing_state program = {page, ink, font};
  page = 0;
  ink = clamp(colour, WHITE, BLACK);
  font = DEFAULT_FONT;
  use_font();
  return program;
}

static void program_drawing(struct drawing_state program) {
  page = program.page;
  ink = program.ink;
  font = program.font;
}

void krn_screen_box(int x1, int y1, int x2, int y2, int colour) {
  struct drawing_state program = runtime_drawing(colour);
  fill_box(x1, y1, x2, y2, ink);
  program_drawing(program);
}

void krn_screen_label(int x, int y, const char *text, int colour) {
  struct drawing_state program = runtime_drawing(colour);
  draw_text(x, y, text, strlen(text));
  program_drawing(program);
}

int krn_screen_label_height(void) {
  struct drawing_state program = runtime_drawing(BLACK);
  int h = cell_h;
  program_drawing(program);
  return h;
}

int krn_screen_label_width(const char *text) {
  struct drawing_state program = runtime_drawing(BLACK);
  int w = krn_text_width(text, strlen(text));
  program_drawing(program);
  return w;
}

unsigned char *krn_screen_save(void) {
  size_t n = (size_t)width * (size_t)height;
  unsigned char *copy = krn_alloc(n);
  memcpy(copy, page_pixels(0), n);
  return copy;
}

void krn_screen_restore(unsigned char *saved) {
  if (!saved) return;
  memcpy(page_pixels(0), saved, (size_t)width * (size_t)height);
  free(saved);
}
