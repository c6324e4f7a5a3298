/* PNG files of the screen's pixels (png_file.c): what the other parts
   call. */
#ifndef KRN_PNG_FILE_H
#define KRN_PNG_FILE_H

#include <stdio.h>

#include "util.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Encodes pixels (colours 0 to 3, width by height) as a 2-bit grey PNG
   into file, or into memory when file is NULL; 1 when all went well. */
int krn_png_encode(FILE *file, struct krn_buf *memory, const unsigned char *pixels, int width, int height);
/* Writes them as the PNG file path; gives 0 with a message when it
   cannot. */
int krn_png_write_file(const char *path, const unsigned char *pixels, int width, int height);

#ifdef __cplusplus
}
#endif

#endif
