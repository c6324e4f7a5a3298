/* The checks of a run built by bas2c-run --check (this file is part of
   libbas2c_runtime_check.so only, built with AddressSanitizer and
   UndefinedBehaviorSanitizer): a fault of the program that the runtime
   finds itself, such as a string too long for its target, is reported in
   the sanitizers' report, where bas2c-run reads it, and ends the run as
   the sanitizers end it. The report is three parts: the summary line
   "SUMMARY: bas2c-check: KIND NUMBERS...", which bas2c-run turns into
   words, the stack trace of the call, and what the address concerned is
   (a global, a local of a frame, a dynamic array). */
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>

#include "rt.h"

/* The sanitizers write their reports into BAS2C_CHECK_REPORT.PID when
   that is set. UndefinedBehaviorSanitizer may be a library of its own,
   with its own report file, which it sets when it starts: it is told
   here, once the program runs. */
void krn_check_start(void) {
  const char *path = getenv("BAS2C_CHECK_REPORT");
  if (!path || !*path) return;
  __sanitizer_set_report_path(path);
  void *ubsan = dlopen("libubsan.so.1", RTLD_NOLOAD | RTLD_LAZY);
  if (!ubsan) return;
  void (*set_path)(const char *) = (void (*)(const char *))dlsym(ubsan, "__sanitizer_set_report_path");
  if (set_path) set_path(path);
  dlclose(ubsan);
}

void krn_check_fault(const void *address, const char *format, ...) {
  char summary[256];
  va_list ap;
  va_start(ap, format);
  int n = snprintf(summary, sizeof summary, "bas2c-check: ");
  vsnprintf(summary + n, sizeof summary - (size_t)n, format, ap);
  va_end(ap);
  __sanitizer_report_error_summary(summary);
  __sanitizer_print_stack_trace();
  if (address) __asan_describe_address((void *)address);
  fflush(stdout);
  abort();
}
