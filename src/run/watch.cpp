// --watch: the program runs, then again each time its file is saved,
// until Ctrl-C (or another stop signal) ends bas2c-run. The file itself is
// watched with inotify: written and closed, or replaced by another file
// of its name (as editors save), or touched. A run that has not ended when
// the file is saved again is stopped first.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "run/run.h"

namespace bas2c_run {
namespace {

constexpr uint32_t kSaved = IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr int kSettleMilliseconds = 100;  // events this close together are one save
constexpr int kReappearTries = 50;        // looks for a file being replaced, kSettleMilliseconds apart

// Watches the program file; false when it cannot be watched (it is
// missing while an editor replaces it).
bool watch_file(int inotify, const std::string& program, int& watch) {
  if (watch >= 0) inotify_rm_watch(inotify, watch);
  watch = inotify_add_watch(inotify, program.c_str(), kSaved);
  return watch >= 0;
}

// Reads the events waiting; true when the file was replaced or removed,
// so that its name must be watched anew.
bool drain(int inotify) {
  alignas(inotify_event) char buffer[4096];
  bool replaced = false;
  for (ssize_t n; (n = read(inotify, buffer, sizeof buffer)) > 0;)
    for (char* p = buffer; p < buffer + n;) {
      const inotify_event* e = reinterpret_cast<const inotify_event*>(p);
      replaced = replaced || (e->mask & (IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED));
      p += sizeof(inotify_event) + e->len;
    }
  return replaced;
}

bool pending(int inotify) {
  pollfd p = {inotify, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

// Waits for an event, or a stop signal; false on a stop signal.
bool wait_for_event(int inotify) {
  sigset_t stops, before;
  sigemptyset(&stops);
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&stops, sig);
  sigprocmask(SIG_BLOCK, &stops, &before);
  pollfd p = {inotify, POLLIN, 0};
  while (!stop_signal() && ppoll(&p, 1, nullptr, &before) < 0 && errno == EINTR) {
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return !stop_signal();
}

// After a save: the events that follow it are let pass, and the file is
// watched anew when it was replaced.
bool settle(int inotify, const std::string& program, int& watch) {
  usleep(kSettleMilliseconds * 1000);
  if (!drain(inotify)) return true;
  for (int i = 0; i < kReappearTries && !stop_signal(); i++) {
    if (watch_file(inotify, program, watch)) return true;
    usleep(kSettleMilliseconds * 1000);
  }
  return false;
}

void clear_terminal() {
  if (isatty(STDOUT_FILENO)) std::cout << "\033[H\033[2J\033[3J" << std::flush;
}

}  // namespace

int watch_program(const Options& o, const std::function<int(int interrupt)>& run_once) {
  const int inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  int watch = -1;
  if (inotify < 0 || !watch_file(inotify, o.program, watch)) {
    std::cerr << "bas2c-run: cannot watch " << o.program << ": " << std::strerror(errno) << "\n";
    if (inotify >= 0) close(inotify);
    return kReadStatus;
  }
  for (;;) {
    clear_terminal();
    const int status = run_once(inotify);
    if (stop_signal()) break;
    // Saved while it ran: it runs again at once.
    if (pending(inotify)) {
      if (!settle(inotify, o.program, watch)) break;
      continue;
    }
    std::cerr << "bas2c-run: status " << status << "; " << o.program
              << " runs again when it is saved (Ctrl-C ends)\n";
    if (!wait_for_event(inotify) || !settle(inotify, o.program, watch)) break;
  }
  close(inotify);
  if (const int sig = stop_signal()) return kSignalBase + sig;
  std::cerr << "bas2c-run: " << o.program << " is gone; the watch ends\n";
  return kReadStatus;
}

}  // namespace bas2c_run
