/* Strings: MID, RIGHT, TOKENIZE, STRINGWIDTH and STRINGHEIGHT. A source is
   read no further than its own array when its size is known, and a target
   of known size gets at most its size less one character and the NUL
   (bounds.c). Source and target may be the same array. */
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include "screen.h"
#include "util.h"

#define MAX_TARGETS 256

/* MID dest, src, start[, count]: dest becomes the count characters of src
   from position start (1 is the first); a start below 1 counts as 1, a
   count below 0 (-1 when it was left out) means "to the end", and a count
   past the end stops at the end. */
void _krn_mid(char *dest, size_t dest_capacity, const char *src, size_t src_capacity, int start, int count) {
  const char *s = krn_str(src);
  size_t len = krn_length(s, src_capacity);
  size_t from = start < 1 ? 0 : (size_t)start - 1;
  if (from > len) from = len;
  size_t n = len - from;
  if (count >= 0 && (size_t)count < n) n = (size_t)count;
  krn_store_text(dest, dest_capacity, s + from, n);
}

/* RIGHT dest, src, count: dest becomes the last count characters of src
   (all of it when count is larger, nothing when count < 1). */
void _krn_right(char *dest, size_t dest_capacity, const char *src, size_t src_capacity, int count) {
  const char *s = krn_str(src);
  size_t len = krn_length(s, src_capacity);
  size_t n = count < 1 ? 0 : (size_t)count > len ? len : (size_t)count;
  krn_store_text(dest, dest_capacity, s + len - n, n);
}

/* TOKENIZE text, separators, targets...: each target gets the next word of
   text, words being separated by runs of the separator characters; the
   targets left over get "". Gives the number of words stored. */
static int tokenize(const char *text, const char *separators, va_list ap, int sized) {
  char *copy = krn_strdup(krn_str(text)); /* a target may be text itself */
  const char *seps = krn_str(separators);
  char *p = copy;
  int words = 0;
  for (int i = 0; i < MAX_TARGETS; i++) {
    char *target = va_arg(ap, char *);
    if (target == NULL) break;
    size_t capacity = sized ? va_arg(ap, size_t) : 0;
    p += strspn(p, seps);
    size_t n = strcspn(p, seps);
    if (n > 0) words++;
    krn_store_text(target, capacity, p, n);
    p += n;
  }
  free(copy);
  return words;
}

int _tokenize(const char *text, const char *separators, ...) {
  va_list ap;
  va_start(ap, separators);
  int words = tokenize(text, separators, ap, 0);
  va_end(ap);
  return words;
}

int _krn_tokenize(const char *text, const char *separators, ...) {
  va_list ap;
  va_start(ap, separators);
  int words = tokenize(text, separators, ap, 1);
  va_end(ap);
  return words;
}

/* Width: the widest line's characters times the current font's character
   width. Height: the number of lines (at least one) times its line
   height. */
int _krn_stringwidth(const char *text, size_t capacity) {
  const char *s = krn_str(text);
  size_t len = krn_length(s, capacity), widest = 0;
  for (size_t i = 0; i <= len;) {
    const char *end = memchr(s + i, '\n', len - i);
    size_t n = end ? (size_t)(end - (s + i)) : len - i;
    size_t chars = krn_char_count(s + i, n);
    if (chars > widest) widest = chars;
    i += n + 1;
  }
  return krn_int_product(widest, (size_t)krn_cell_width());
}

int _krn_stringheight(const char *text, size_t capacity) {
  const char *s = krn_str(text);
  size_t len = krn_length(s, capacity);
  size_t lines = 1;
  for (size_t i = 0; i < len; i++) lines += s[i] == '\n';
  return krn_int_product(lines, (size_t)krn_line_height());
}
