/* Signals that end the program: a crash (SIGSEGV, SIGFPE, SIGBUS, SIGILL,
   SIGABRT) or a request to stop (SIGTERM, SIGINT, SIGHUP, SIGQUIT). What the
   program printed and standard output still holds is written out first,
   also when it goes to a file or a pipe, and the terminal gets its
   settings back; then the signal ends the program as it would have, so
   whoever waits for it sees that signal.

   Built with the sanitizers, they keep their own handlers of SIGSEGV,
   SIGBUS and SIGFPE, and they end the program themselves when they find a
   fault; standard output is then kept line-buffered, so that every line
   printed is written at once. */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "capture.h"
#include "keys.h"
#include "signals.h"
#include "util.h"

#if defined(__SANITIZE_ADDRESS__)
#define KRN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRN_SANITIZED 1
#endif
#endif
#ifdef KRN_SANITIZED
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

/* A signal that ends a program, and whether the sanitizer handles it. */
struct ending_signal {
  int number;
  int sanitizer_handles;
};

static const struct ending_signal ending_signals[] = {
    {SIGSEGV, 1}, {SIGFPE, 1},  {SIGBUS, 1},  {SIGILL, 0}, {SIGABRT, 0},
    {SIGTERM, 0}, {SIGINT, 0},  {SIGHUP, 0},  {SIGQUIT, 0},
};
#define N_SIGNALS (sizeof ending_signals / sizeof *ending_signals)

static struct sigaction saved[N_SIGNALS]; /* the actions before the start */
static int installed[N_SIGNALS];

/* Writes what standard output holds and has not written yet with
   write(2), which a signal handler may call. The C library's buffer is
   known with glibc; elsewhere standard output is kept line-buffered. */
static void write_pending_output(void) {
#ifdef __GLIBC__
  const char *p = stdout->_IO_write_base;
  const char *end = stdout->_IO_write_ptr;
  while (p && p < end) {
    ssize_t w = write(STDOUT_FILENO, p, (size_t)(end - p));
    if (w <= 0) break;
    p += w;
  }
#endif
}

static void on_ending_signal(int sig) {
  write_pending_output();
  krn_crash_screen_write(); /* view: the last frame into the screen file */
  krn_keys_restore_terminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

static int left_to_sanitizer(const struct ending_signal *s) {
#ifdef KRN_SANITIZED
  return s->sanitizer_handles;
#else
  (void)s;
  return 0;
#endif
}

#ifdef KRN_SANITIZED
/* The sanitizers' report of a fault ends the run with their callback: the
   last frame goes to the screen file. GCC links UndefinedBehaviorSanitizer
   as a library of its own, with its own callback, which the name alone
   would not reach (it finds AddressSanitizer's). */
static void set_death_callbacks(void) {
  __sanitizer_set_death_callback(krn_crash_screen_write);
  void *ubsan = dlopen("libubsan.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (!ubsan) return;
  void (*set)(void (*)(void));
  *(void **)&set = dlsym(ubsan, "__sanitizer_set_death_callback");
  if (set) set(krn_crash_screen_write);
  dlclose(ubsan);
}
#endif

/* A signal the program was started with ignored stays ignored. */
void krn_signals_start(void) {
  krn_signals_stop();
#if !defined(__GLIBC__) || defined(KRN_SANITIZED)
  setvbuf(stdout, NULL, _IOLBF, BUFSIZ);
#endif
#ifdef KRN_SANITIZED
  /* view: a fault the sanitizers report leaves the last frame too */
  set_death_callbacks();
#endif
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = on_ending_signal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < N_SIGNALS; i++) {
    if (left_to_sanitizer(&ending_signals[i])) continue;
    if (sigaction(ending_signals[i].number, NULL, &saved[i]) != 0 || saved[i].sa_handler == SIG_IGN) continue;
    installed[i] = sigaction(ending_signals[i].number, &action, NULL) == 0;
  }
}

void krn_signals_stop(void) {
  for (size_t i = 0; i < N_SIGNALS; i++) {
    if (installed[i]) sigaction(ending_signals[i].number, &saved[i], NULL);
    installed[i] = 0;
  }
}
