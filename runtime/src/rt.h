/* What the runtime's source files share: the run's options, growing text
   buffers, the trace, errors, keys, the screen and the file table. */
#ifndef KRN_RT_H
#define KRN_RT_H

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

/* A key script entry that stands for "no key at this poll". */
#define KRN_KEY_NONE (-1)

/* A growing NUL-terminated text. */
struct krn_buf {
  char *text;
  size_t len, cap;
};
void krn_buf_add(struct krn_buf *b, const char *text, size_t n);
void krn_buf_adds(struct krn_buf *b, const char *text);
void krn_buf_addc(struct krn_buf *b, char c);
void krn_buf_printf(struct krn_buf *b, const char *format, ...);
void krn_buf_vprintf(struct krn_buf *b, const char *format, va_list ap);
void krn_buf_free(struct krn_buf *b);
/* The C-escaped, quoted form of text (NULL gives NULL). */
void krn_buf_quoted(struct krn_buf *b, const char *text);

/* Formats like vsnprintf into b and releases the fixed_print texts that
   were used as %s arguments. */
void krn_format(struct krn_buf *b, const char *format, va_list ap);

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

/* The run's options, from the environment (see frame.c). */
struct krn_options {
  char *keys;        /* key script text, or NULL */
  char *files;       /* files folder */
  char *trace;       /* trace file, or NULL */
  char *screen;      /* PNG written at the end, or NULL */
  char *font;        /* font file */
  int width, height; /* screen size */
  int real_time;
  unsigned long long seed;
};
extern struct krn_options krn_opt;
extern int krn_started;

/* Errors: the run goes on. */
void krn_fail(int code);
/* count times unit (unit at least 1) as an int; past the largest int that
   int, with ERR_RANGE. */
int krn_int_product(size_t count, size_t unit);
/* A message on standard error, once per run for each kind. */
enum { KRN_WARN_DIVIDE, KRN_WARN_DOMAIN, KRN_WARN_FONT, KRN_WARN_RECORDING };
void krn_warn_once(int kind, const char *message);
/* The handlers of the signals that end a program (frame.c): what it
   printed is written out, the terminal gets its settings back, then the
   signal ends it as it would have. Stopped at the end of the run. */
void krn_signals_start(void);
void krn_signals_stop(void);
/* Ends the run: the end-of-run work of _destroy_krn, then exit(status). */
void krn_finish(int status);
/* A message on standard error, then krn_finish(status). */
void krn_fatal(int status, const char *format, ...);

/* The trace: one line per call. krn_trace_on() is 0 when no trace file is
   open. A line is begun with the call's name, gets its arguments, then
   optionally " = " and the results, and is ended. */
int krn_trace_on(void);
void krn_trace_begin(const char *name);
void krn_trace_int(long value);
void krn_trace_str(const char *text);
void krn_trace_results(void);
void krn_trace_end(void);
void krn_trace_line(const char *text);

/* Messages sent with _msg_send, delivered to onmessage. */
void krn_deliver_messages(void);
void krn_messages_free(void);

/* Keys (console.c). */
int krn_keys_start(const char *script, char *problem, size_t problem_size);
void krn_keys_stop(void);
int krn_key_peek(void);          /* the next key, 0 when none is pending */
int krn_key_poll(void);          /* takes the next key, 0 when none */
int krn_key_wait(const char *why); /* takes the next key, waiting for one */
int krn_keys_interactive(void);  /* keys come from the terminal */
/* Gives the terminal its settings back; a signal handler may call it. */
void krn_keys_restore_terminal(void);
/* Parses a key script into codes; returns the count, or -1 with a
   description of the first mistake in problem. */
long krn_parse_keys(const char *script, int **codes, char *problem, size_t problem_size);
/* fixed_print's texts wait in a list until a print function uses them. */
void krn_keep_fixed_text(char *text);
void krn_release_fixed_texts(void);
void krn_console_stop(void);

/* The screen (screen.c). */
int krn_screen_start(void);
void krn_screen_stop(void);
int krn_screen_write_png(const char *path);
int krn_screen_pixel(int page, int x, int y); /* colour 0 to 3, or -1 outside */
void krn_screen_console(const char *text); /* a PRINT line */
void krn_screen_text_at(int x, int y, const char *text);
int krn_text_width(const char *text, size_t n);
size_t krn_char_count(const char *text, size_t n); /* UTF-8 characters */
int krn_line_height(void);
int krn_cell_width(void);

/* Files (files.c). */
/* Set when the kernel has no openat2: names are then opened one component
   at a time (tests set it to try that way). */
extern int krn_openat2_missing;
int krn_files_start(const char *folder, char *problem, size_t problem_size);
void krn_files_stop(void);
int krn_file_write_line(int file, const char *text, size_t n);
/* The sorted names of the regular files in the files folder that match
   pattern; returns the count, or -1. */
long krn_list_files(const char *pattern, char ***names);
void krn_free_names(char **names, long count);

/* Device state (device.c). */
void krn_device_start(void);
void krn_device_stop(void);
/* The menu of MENU and FILELIST at (x, y) (off the screen: centred): the
   1-based choice, 0 when cancelled. */
int krn_choose(int x, int y, const char *const *items, int count, int initial);

/* An input line that is a number and nothing else (blanks around it are
   allowed): 1 with *value set, else 0 (fixed.c). */
int krn_parse_fixed_line(const char *text, fixed *value);

/* The random generator (fixed.c). */
void krn_random_seed(unsigned long long seed);

/* The number of fixed_print texts not yet used by a print function. */
size_t krn_fixed_texts_waiting(void);

#ifdef __cplusplus
}
#endif

#endif
