/* PNG files of the screen's pixels (libpng): two bits per pixel, grey
   level 3 - colour (white is 3). */
#include <errno.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "png_file.h"
#include "util.h"

/* This is libpng's write callback for memory output: it appends the encoded bytes to the krn_buf
   given to png_set_write_fn. */
static void to_buffer(png_structp png, png_bytep data, png_size_t n) {
  krn_buf_add((struct krn_buf *)png_get_io_ptr(png), (const char *)data, n);
}

static void no_flush(png_structp png) { (void)png; }

int krn_png_encode(FILE *file, struct krn_buf *memory, const unsigned char *pixels, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  png_infop info = png ? png_create_info_struct(png) : NULL;
  /* Four 2-bit pixels fit in a byte, so width / 4 + 1 bytes cover a partial last byte. Example: a
     width of 10 needs 3 bytes and gets 3. */
  unsigned char *row = krn_alloc((size_t)width / 4 + 1);
  int ok = 0;
  /* A libpng error jumps back to this setjmp, which then returns nonzero; ok stays 0 and only the
     cleanup runs. */
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    if (file)
      png_init_io(png, file);
    else
      png_set_write_fn(png, memory, to_buffer, no_flush);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 2, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++) {
      memset(row, 0, (size_t)width / 4 + 1);
      for (int x = 0; x < width; x++) {
        /* Colour 0 becomes grey 3, which is white. Pixels are expected to be 0 to 3. */
        unsigned grey = 3u - pixels[(size_t)y * (size_t)width + (size_t)x];
        /* The leftmost pixel goes in the high bits. Example: x = 5 lands in byte 1, shifted by 4. */
        row[x / 4] |= (unsigned char)(grey << (6 - 2 * (x % 4)));
      }
      png_write_row(png, row);
    }
    png_write_end(png, NULL);
    ok = 1;
  }
  /* NULL is passed for any struct that was never created. */
  png_destroy_write_struct(png ? &png : NULL, info ? &info : NULL);
  free(row);
  return ok;
}

int krn_png_write_file(const char *path, const unsigned char *pixels, int width, int height) {
  FILE *f = fopen(path, "wb");
  if (!f) {
    fprintf(stderr, "bas2c runtime: cannot write the screen file %s: %s\n", path, strerror(errno));
    return 0;
  }
  int ok = krn_png_encode(f, NULL, pixels, width, height);
  /* A failing fclose counts as a failed write, since buffered bytes may not have reached the file. */
  if (fclose(f) != 0) ok = 0;
  if (!ok) fprintf(stderr, "bas2c runtime: cannot write the screen file %s\n", path);
  return ok;
}
