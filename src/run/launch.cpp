// Running a child process: stop signals passed on to it, a time limit,
// the kernel ending it when bas2c-run dies, and signals told in words.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "run/run.h"

extern char** environ;

namespace bas2c_run {
namespace {

volatile sig_atomic_t running_child = 0;     // the child's process id while it runs, else 0
volatile sig_atomic_t last_stop_signal = 0;  // the last stop signal received, 0 when none

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr double kGraceSeconds = 1;  // after SIGTERM at the time limit, before SIGKILL

// What ended a program, in words, for the signals a fault raises.
struct SignalWords {
  int sig;            // the signal
  const char* words;  // what it means for the program
};
constexpr SignalWords kSignalWords[] = {
    {SIGFPE, "division by zero"},          {SIGSEGV, "invalid memory access"},
    {SIGBUS, "invalid memory access"},     {SIGABRT, "aborted"},
    {SIGILL, "an illegal instruction"},
};

void on_stop_signal(int sig, siginfo_t* info, void*) {
  last_stop_signal = sig;
  // The terminal sends its signals (Ctrl-C, a hang-up) to the child itself.
  const bool from_terminal = info && info->si_code == SI_KERNEL;
  if (running_child > 0 && !from_terminal) kill(running_child, sig);
}

bool caught(int sig) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return (now.sa_flags & SA_SIGINFO) && now.sa_sigaction == on_stop_signal;
}

sigset_t signal_set(bool with_child_signal) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kStopSignals) sigaddset(&set, sig);
  if (with_child_signal) sigaddset(&set, SIGCHLD);
  return set;
}

std::vector<char*> c_strings(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

double seconds_now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

timespec as_timespec(double seconds) {
  if (seconds < 0) seconds = 0;
  const time_t whole = static_cast<time_t>(seconds);
  return {whole, static_cast<long>((seconds - static_cast<double>(whole)) * 1e9)};
}

// In the child after fork: asks the kernel to end it when bas2c-run dies
// (a death before that shows in getppid), takes the signal dispositions
// and mask a program expects, and runs argv. An exec that fails sends its
// errno through `exec_error`, which a working exec closes.
[[noreturn]] void become_child(char* const* args, char* const* envp, int output, pid_t parent,
                               const sigset_t& mask, int exec_error) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(kSignalBase + SIGKILL);
  for (int sig : kStopSignals)
    if (caught(sig)) signal(sig, SIG_DFL);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  if (output >= 0) {
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
  }
  if (std::strchr(args[0], '/'))
    execve(args[0], args, envp);
  else
    execvpe(args[0], args, envp);
  const int error = errno;
  ssize_t ignored = write(exec_error, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

// The errno of the child's failed exec, or 0 when the exec worked.
int exec_failure(int exec_error) {
  int error = 0;
  ssize_t n;
  while ((n = read(exec_error, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

bool readable(int fd) {
  pollfd p = {fd, POLLIN, 0};
  return fd >= 0 && poll(&p, 1, 0) > 0;
}

// Waits for the child with SIGCHLD blocked. Past the time limit (0: none),
// or once `interrupt` is readable, it is sent SIGTERM, and SIGKILL
// kGraceSeconds later. False when waitpid fails.
bool wait_for(pid_t pid, double time_limit, int interrupt, Ending& e) {
  constexpr double kInterruptPoll = 0.05;  // seconds between looks at `interrupt`
  sigset_t child_signal;
  sigemptyset(&child_signal);
  sigaddset(&child_signal, SIGCHLD);
  enum { kWithinLimit, kSentTerm, kNoLimit } stage = time_limit > 0 ? kWithinLimit : kNoLimit;
  double deadline = seconds_now() + time_limit;
  for (;;) {
    struct rusage usage {};
    const pid_t r = wait4(pid, &e.wait_status, WNOHANG, &usage);
    if (r == pid) {
      e.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      return true;
    }
    if (r < 0 && errno != EINTR) return false;
    if (!e.interrupted && readable(interrupt)) {
      e.interrupted = true;
      if (stage != kSentTerm) {
        stage = kWithinLimit;
        deadline = seconds_now();
      }
    }
    const double left = deadline - seconds_now();
    if (stage != kNoLimit && left <= 0) {
      kill(pid, stage == kWithinLimit ? SIGTERM : SIGKILL);
      e.timed_out = !e.interrupted;
      stage = stage == kWithinLimit ? kSentTerm : kNoLimit;
      deadline = seconds_now() + kGraceSeconds;
      continue;
    }
    double wait_seconds = stage == kNoLimit ? -1 : left;
    if (interrupt >= 0 && !e.interrupted && (wait_seconds < 0 || wait_seconds > kInterruptPoll))
      wait_seconds = kInterruptPoll;
    const timespec wait = as_timespec(wait_seconds);
    sigtimedwait(&child_signal, nullptr, wait_seconds < 0 ? nullptr : &wait);
  }
}

}  // namespace

void catch_stop_signals() {
  struct sigaction action {};
  action.sa_sigaction = on_stop_signal;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int sig : kStopSignals) {
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    if (before.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
  }
}

int stop_signal() { return last_stop_signal; }

std::vector<std::string> current_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; e++) env.emplace_back(*e);
  return env;
}

Ending run_child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int output,
                 double time_limit, int interrupt) {
  std::vector<char*> args = c_strings(argv), envp = c_strings(env);
  int exec_error[2];
  if (pipe2(exec_error, O_CLOEXEC) != 0) return {};
  // Blocked until the child's id is kept, so that none is lost for it.
  const sigset_t blocked = signal_set(true), stops = signal_set(false);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &blocked, &before);
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) become_child(args.data(), envp.data(), output, parent, before, exec_error[1]);
  Ending e;
  int error = errno;
  close(exec_error[1]);
  if (pid > 0) {
    running_child = pid;
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
    error = exec_failure(exec_error[0]);
    e.started = error == 0;
    if (!wait_for(pid, time_limit, interrupt, e) && e.started) {
      e.started = false;
      error = errno;
    }
    running_child = 0;
  }
  close(exec_error[0]);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return e;
}

std::string signal_in_words(int sig) {
  for (const SignalWords& w : kSignalWords)
    if (w.sig == sig) return w.words;
  const char* name = sigabbrev_np(sig);
  return name ? std::string("ended by SIG") + name : "ended by signal " + std::to_string(sig);
}

}  // namespace bas2c_run
