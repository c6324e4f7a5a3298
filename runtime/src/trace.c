/* The trace: one line per device call, written to the trace file the
   frame opens at the start of a run. Lines of TRACE written before that
   (the translated main begins with one) wait here until it is open. */
#include <stdio.h>

#include "util.h"

#define MAX_KEPT 65536 /* the bytes of lines kept for a trace file not open yet */

static FILE *trace_file;
static int trace_to_stderr;      /* trace_file is standard error, not to be closed */
static struct krn_buf trace_buf; /* the line being made */
static int trace_args;           /* the arguments or results in the line so far */
static int trace_in_results;     /* the line has its " = " */
static struct krn_buf kept;      /* lines waiting for the trace file */

int krn_trace_on(void) { return trace_file != NULL; }

void krn_trace_begin(const char *name) {
  trace_buf.len = 0;
  krn_buf_adds(&trace_buf, name);
  krn_buf_addc(&trace_buf, '(');
  trace_args = 0;
  trace_in_results = 0;
}

static void trace_separator(void) {
  if (trace_args++) krn_buf_adds(&trace_buf, ", ");
}

void krn_trace_int(long value) {
  trace_separator();
  krn_buf_printf(&trace_buf, "%ld", value);
}

void krn_trace_str(const char *text) {
  trace_separator();
  krn_buf_quoted(&trace_buf, text);
}

void krn_trace_results(void) {
  krn_buf_adds(&trace_buf, ") = ");
  trace_args = 0;
  trace_in_results = 1;
}

static void close_line(void) {
  if (!trace_in_results) krn_buf_addc(&trace_buf, ')');
}

void krn_trace_end(void) {
  close_line();
  krn_trace_line(trace_buf.text);
}

void krn_trace_line(const char *text) {
  if (!trace_file) return;
  fputs(text, trace_file);
  fputc('\n', trace_file);
  fflush(trace_file);
}

void krn_trace_keep(void) {
  close_line();
  if (kept.len >= MAX_KEPT) return;
  krn_buf_adds(&kept, trace_buf.text);
  krn_buf_addc(&kept, '\n');
}

static void close_file(void) {
  if (trace_file && !trace_to_stderr) fclose(trace_file);
  trace_file = NULL;
  trace_to_stderr = 0;
}

int krn_trace_open(const char *path) {
  close_file();
  if (path) {
    trace_to_stderr = path[0] == '-' && path[1] == '\0';
    trace_file = trace_to_stderr ? stderr : fopen(path, "w");
    if (!trace_file) return 0;
    if (kept.len) fputs(kept.text, trace_file);
  }
  krn_buf_free(&kept);
  return 1;
}

void krn_trace_close(void) {
  close_file();
  krn_buf_free(&trace_buf);
  krn_buf_free(&kept);
}
