/* The checks of a run built by bas2c-run --check (this file is part of
   libbas2c_runtime_check.so only, built with AddressSanitizer and
   UndefinedBehaviorSanitizer): a fault of the program that the runtime
   finds itself, such as a string too long for its target, is reported in
   the sanitizers' report, where bas2c-run reads it, and ends the run as
   the sanitizers end it. The report is three parts: the summary line
   "SUMMARY: bas2c-check: KIND NUMBERS...", which bas2c-run turns into
   words, the stack trace of the call, and what the address concerned is
   (a global, a local of a frame, a dynamic array). */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>

#include "util.h"

/* The signals of a fault that AddressSanitizer reports (a stack overflow
   is a SIGSEGV), and its handlers for them. */
static const int deadly_signals[] = {SIGSEGV, SIGBUS, SIGFPE};
static struct sigaction sanitizer_handlers[sizeof deadly_signals / sizeof deadly_signals[0]];

/* AddressSanitizer writes "AddressSanitizer:DEADLYSIGNAL" on standard
   error before its report goes to the report file: the user's standard
   error is closed first (the program ends here), and the sanitizer's
   handler then reports the fault. */
static void quiet_deadly_signal(int sig, siginfo_t *info, void *context) {
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDERR_FILENO);
  for (size_t i = 0; i < sizeof deadly_signals / sizeof deadly_signals[0]; i++)
    if (deadly_signals[i] == sig) sanitizer_handlers[i].sa_sigaction(sig, info, context);
  signal(sig, SIG_DFL);
  raise(sig);
}

/* Puts quiet_deadly_signal before each handler the sanitizer installed,
   with that handler's flags (its alternate stack for a stack overflow). */
static void quiet_deadly_signals(void) {
  for (size_t i = 0; i < sizeof deadly_signals / sizeof deadly_signals[0]; i++) {
    struct sigaction *handler = &sanitizer_handlers[i];
    if (sigaction(deadly_signals[i], NULL, handler) != 0 || !(handler->sa_flags & SA_SIGINFO)) continue;
    struct sigaction quiet = *handler;
    quiet.sa_sigaction = quiet_deadly_signal;
    sigaction(deadly_signals[i], &quiet, NULL);
  }
}

/* The sanitizers write their reports into BAS2C_CHECK_REPORT.PID when
   that is set. UndefinedBehaviorSanitizer may be a library of its own,
   with its own report file, which it sets when it starts: it is told
   here, once the program runs. */
void krn_check_start(void) {
  const char *path = getenv("BAS2C_CHECK_REPORT");
  if (!path || !*path) return;
  __sanitizer_set_report_path(path);
  quiet_deadly_signals();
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
