/* The bounds of the program's strings: the dynamic arrays the program
   allocates (calloc in its C text) are remembered, so that the room a
   string has is known for a pointer into one of them too; and the one
   store through which the runtime writes every text into a string, which
   keeps what fits. */
#include <search.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "util.h"

/* A dynamic array: its bytes and the size of one element. */
struct block {
  uintptr_t start; /* its first byte */
  size_t size;     /* its bytes, at least 1 */
  size_t element;  /* the size of one element (1: a CHAR array, a string) */
};

static void *blocks; /* the tree of struct block, by address */

/* Blocks that overlap compare equal: a block of one byte at p finds the
   block that holds p. */
static int by_address(const void *a, const void *b) {
  const struct block *x = a, *y = b;
  if (x->start + x->size <= y->start) return -1;
  if (y->start + y->size <= x->start) return 1;
  return 0;
}

static const struct block *block_holding(const void *p) {
  if (!blocks || !krn_valid_address(p)) return NULL;
  struct block key = {(uintptr_t)p, 1, 0};
  void *found = tfind(&key, &blocks, by_address);
  return found ? *(const struct block **)found : NULL;
}

/* Forgets the blocks that overlap b: memory the program freed itself and
   that is now handed out again. */
static void forget_overlapping(const struct block *b) {
  void *found;
  while ((found = tfind(b, &blocks, by_address)) != NULL) {
    struct block *old = *(struct block **)found;
    tdelete(old, &blocks, by_address);
    free(old);
  }
}

/* calloc for the program's dynamic arrays: the block is zeroed and
   remembered. A request of no bytes gets one, which holds the empty
   string. NULL when there is no memory or count * size overflows. */
void *_krn_calloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return NULL;
  size_t bytes = count * size;
  if (bytes == 0) bytes = 1;
  char *p = calloc(bytes, 1);
  struct block *b = malloc(sizeof *b);
  if (!p || !b) {
    free(p);
    free(b);
    return NULL;
  }
  b->start = (uintptr_t)p;
  b->size = bytes;
  b->element = size;
  forget_overlapping(b);
  if (!tsearch(b, &blocks, by_address)) {
    free(p);
    free(b);
    return NULL;
  }
  return p;
}

size_t krn_room(const void *p, size_t capacity) {
  if (capacity > 0) return capacity;
  const struct block *b = block_holding(p);
  return b ? b->start + b->size - (uintptr_t)p : 0;
}

size_t krn_dynamic_string(const void *p) {
  const struct block *b = block_holding(p);
  return b && b->start == (uintptr_t)p && b->element == 1 ? b->size : 0;
}

size_t krn_tighter(size_t a, size_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  return a < b ? a : b;
}

/* Decides how much of a text of n characters a string of room bytes (0:
   not known) keeps: its room less one, the rest being cut. Every write
   into a string passes here, so a run that reports a cut string as a
   fault has its one place to do so. */
size_t krn_fit(const char *dest, size_t room, size_t n) {
  (void)dest;
  if (room > 0 && n > room - 1) {
#ifdef KRN_CHECKED
    krn_check_fault(dest, "string %zu %zu", n, room);
#endif
    return room - 1;
  }
  return n;
}

void krn_store_text(char *dest, size_t capacity, const char *from, size_t n) {
  if (!krn_valid_address(dest)) return;
  n = krn_fit(dest, krn_room(dest, capacity), n);
  memmove(dest, from, n);
  dest[n] = '\0';
}

void krn_store_string(char *dest, size_t capacity, const char *text) {
  krn_store_text(dest, capacity, text, strlen(text));
}

size_t krn_length(const char *text, size_t capacity) {
  size_t room = krn_room(text, capacity);
  return room ? strnlen(text, room) : strlen(text);
}

/* String assignment: dest becomes src, as much of it as fits. */
char *_krn_strcpy(char *dest, size_t dest_capacity, const char *src, size_t src_capacity) {
  const char *s = krn_str(src);
  krn_store_text(dest, dest_capacity, s, krn_length(s, src_capacity));
  return dest;
}

/* LEN: the characters before the end, or before the end of the array. */
int _krn_len(const char *text, size_t capacity) {
  const char *s = krn_str(text);
  return krn_int_product(krn_length(s, capacity), 1);
}

/* Not a text cut to fit: GET filled the whole string. */
void krn_keep_end(char *text, size_t size) {
  if (size == 0 || !krn_valid_address(text) || memchr(text, '\0', size)) return;
  text[size - 1] = '\0';
}
