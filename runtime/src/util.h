/* The runtime's floor: what every part uses and that calls no part.
   Memory, growing text buffers, safe text arguments, errors and the end of
   a run (util.c); the bounds of strings (bounds.c); the trace (trace.c);
   the checks of a checked run (check.c, in the checked runtime only).

   The files are in the layers of layers.txt: this floor, the parts in
   layers of their own, and the frame (frame.c), which starts and stops
   the parts. A file calls only files of the layers below its own, and the
   build checks that it includes no header of its own layer or above. A
   part that must end the run calls krn_finish or krn_fatal here; what the
   parts undo at the end the frame has registered with krn_at_end, so the
   floor names no part. Each part has a header of what the others may call
   (fixed.h, screen.h, keys.h, ...). */
#ifndef KRN_UTIL_H
#define KRN_UTIL_H

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

#include "krnuser.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Exit statuses of runs that the runtime ends itself. */
#define KRN_STATUS_SETUP 2    /* a bad option, or a file the run needs */
#define KRN_STATUS_NO_KEYS 3  /* a wait for a key or an input line that can never come */

/* A growing NUL-terminated text. */
struct krn_buf {
  char *text; /* the text and its NUL, or NULL before the first addition */
  size_t len; /* its characters, without the NUL */
  size_t cap; /* the bytes allocated at text */
};
void krn_buf_add(struct krn_buf *b, const char *text, size_t n);
void krn_buf_adds(struct krn_buf *b, const char *text);
void krn_buf_addc(struct krn_buf *b, char c);
void krn_buf_printf(struct krn_buf *b, const char *format, ...);
void krn_buf_vprintf(struct krn_buf *b, const char *format, va_list ap);
void krn_buf_free(struct krn_buf *b);
/* The C-escaped, quoted form of text (NULL gives NULL). */
void krn_buf_quoted(struct krn_buf *b, const char *text);

/* Memory that is never NULL: the run ends when there is none. */
void *krn_alloc(size_t size);
void *krn_realloc(void *p, size_t size);
char *krn_strdup(const char *text);

/* A text argument that is safe to read: NULL and addresses that cannot be
   a string give "", a small number (a character written as a text) gives
   that character in `one`. */
const char *krn_text(const char *p, char one[2]);
/* A text argument where anything that cannot be a string gives "". */
const char *krn_str(const char *p);
int krn_valid_address(const void *p);

/* The run's options, read from the environment by the frame at the start
   of a run (a replay sets the seed, the screen size and the files folder
   of the run it replays); the parts read them. */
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

/* Errors: the run goes on. */
void krn_fail(int code);
/* count times unit (unit at least 1) as an int; past the largest int that
   int, with ERR_RANGE. */
int krn_int_product(size_t count, size_t unit);
/* A message on standard error, once per run for each kind. */
enum { KRN_WARN_DIVIDE, KRN_WARN_DOMAIN, KRN_WARN_FONT, KRN_WARN_RECORDING };
void krn_warn_once(int kind, const char *message);
/* Every kind may be reported again (a new run starts). */
void krn_warn_reset(void);

/* The loop check (_escape) looks at the keys and messages when the
   passes the program's loops count down have run out, or at once when
   _krn_look_now is set (krnuser.h); the frame sets both after each look.
   A part after whose work the next check must look (a key taken, a
   message sent, a long wait over) asks for attention: the next pass
   looks. */
void krn_attention(void);
/* 1 when attention was asked for since the last time this was called. */
int krn_attention_taken(void);

/* The end of a run. The frame registers, as it starts each part, the work
   that undoes it. */
typedef void krn_end_hook(void);
void krn_at_end(krn_end_hook *hook);
/* A hook that fails sets the status the run ends with (unless it ends
   with another one already). */
void krn_end_status(int status);
/* Runs the hooks, the last registered first, each once (the list is
   empty afterwards; a hook that ends the run leaves the rest to the next
   call); gives the status a hook set, else 0. Also run at exit. */
int krn_end_run(void);
/* Ends the run: krn_end_run, then exit(status), or exit with the hooks'
   status when status is 0. */
void krn_finish(int status);
/* A message on standard error, then krn_finish(status). */
void krn_fatal(int status, const char *format, ...);

/* The bounds of strings (bounds.c). A capacity is what the program's C
   text knows of a string's size, 0 when it knows nothing. */
/* The bytes a string at p may take: capacity when it is known, else the
   bytes from p to the end of the dynamic array that holds p, else 0 (not
   known). */
size_t krn_room(const void *p, size_t capacity);
/* The size of the dynamic CHAR array that starts at p, 0 when p starts
   none. */
size_t krn_dynamic_string(const void *p);
/* The smaller of two sizes, 0 standing for "not known". */
size_t krn_tighter(size_t a, size_t b);
/* The characters of a text of n that a string of room bytes (0: not
   known) keeps: at most its room less one. */
size_t krn_fit(const char *dest, size_t room, size_t n);
/* dest becomes the n characters at from (which may lie in dest), as many
   as its room keeps, and the NUL; nothing when dest is not an address. */
void krn_store_text(char *dest, size_t capacity, const char *from, size_t n);
/* The same with the whole of text. */
void krn_store_string(char *dest, size_t capacity, const char *text);
/* The length of text, reading no further than its room when that is
   known. */
size_t krn_length(const char *text, size_t capacity);
/* A string of size bytes without a NUL gets one in its last byte. */
void krn_keep_end(char *text, size_t size);

/* Built for bas2c-run --check (KRN_CHECKED, check.c): reports a fault of
   the program found by the runtime, "KIND NUMBERS..." as format and
   arguments, with the address it concerns (or NULL) and the stack, in the
   sanitizers' report, and ends the run (SIGABRT). */
#ifdef KRN_CHECKED
/* Sends the sanitizers' reports where bas2c-run reads them (_init_krn). */
void krn_check_start(void);
void krn_check_fault(const void *address, const char *format, ...) __attribute__((__noreturn__, __format__(printf, 2, 3)));
#endif

/* The trace (trace.c): one line per call. krn_trace_on() is 0 when no
   trace file is open. A line is begun with the call's name, gets its
   arguments, then optionally " = " and the results, and is ended. */
int krn_trace_on(void);
void krn_trace_begin(const char *name);
void krn_trace_int(long value);
void krn_trace_str(const char *text);
void krn_trace_results(void);
void krn_trace_end(void);
void krn_trace_line(const char *text);
/* Ends the line begun and keeps it for the trace file, which is not open
   yet (TRACE before the run starts); at most 64 KB are kept. */
void krn_trace_keep(void);
/* Opens the trace file (path "-": standard error) and writes the lines
   kept for it; path NULL drops them. 0 with errno when it cannot be
   written. */
int krn_trace_open(const char *path);
/* Closes the trace file; lines are kept for the next one again. */
void krn_trace_close(void);

#ifdef __cplusplus
}
#endif

#endif
