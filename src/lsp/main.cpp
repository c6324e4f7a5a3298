// bas2c-lsp: the language server over standard input and output. Each
// message is a header ("Content-Length: N", a blank line) and N bytes of
// JSON. Diagnostics are sent once no further message is waiting, so that
// a burst of changes is read once.
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lsp/server.h"

namespace {

// The largest message read; a larger one is skipped and answered as not
// JSON.
constexpr size_t kLargestMessage = size_t(1) << 30;

// Reads standard input in blocks and cuts it into messages.
class Input {
 public:
  // The next message's body; false at the end of the input. A header
  // without a length, or a length too large, gives an empty body.
  bool next(std::string& body);
  // A whole message is read already, or more input is waiting.
  bool waiting();

 private:
  bool fill();
  bool header(size_t& length, bool& valid);
  std::string buffer_;  // read and not yet taken
  size_t at_ = 0;       // where the untaken part begins
};

bool Input::fill() {
  if (at_ > 0 && at_ * 2 > buffer_.size()) {
    buffer_.erase(0, at_);
    at_ = 0;
  }
  char block[65536];
  for (;;) {
    ssize_t n = read(STDIN_FILENO, block, sizeof block);
    if (n > 0) {
      buffer_.append(block, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

// Reads the header lines up to the blank line; `valid` is false when no
// usable Content-Length was among them.
bool Input::header(size_t& length, bool& valid) {
  valid = false;
  length = 0;
  bool any = false;  // a header line was read
  for (;;) {
    size_t end = buffer_.find('\n', at_);
    while (end == std::string::npos) {
      if (!fill()) return false;
      end = buffer_.find('\n', at_);
    }
    std::string line = buffer_.substr(at_, end - at_);
    at_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      if (any) return true;
      continue;  // blank lines before a header
    }
    any = true;
    const char* name = "content-length:";
    if (line.size() > strlen(name) && strncasecmp(line.c_str(), name, strlen(name)) == 0) {
      char* stop = nullptr;
      errno = 0;
      unsigned long long n = strtoull(line.c_str() + strlen(name), &stop, 10);
      valid = errno == 0 && stop && *stop == '\0';
      length = valid ? static_cast<size_t>(std::min<unsigned long long>(n, SIZE_MAX)) : 0;
    }
  }
}

bool Input::next(std::string& body) {
  size_t length = 0;
  bool valid = false;
  if (!header(length, valid)) return false;
  bool keep = valid && length <= kLargestMessage;
  body.clear();
  while (length > 0) {
    if (at_ == buffer_.size() && !fill()) return false;
    size_t n = std::min(length, buffer_.size() - at_);
    if (keep) body.append(buffer_, at_, n);
    at_ += n;
    length -= n;
  }
  if (!keep) body.clear();
  return true;
}

bool Input::waiting() {
  if (buffer_.find("\r\n\r\n", at_) != std::string::npos || buffer_.find("\n\n", at_) != std::string::npos) return true;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

// Writes a message with its header; false when standard output is gone.
bool send(const std::string& body) {
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  const char* p = message.data();
  size_t left = message.size();
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool send_all(const std::vector<std::string>& messages) {
  for (const std::string& m : messages)
    if (!send(m)) return false;
  return true;
}

const char* const usage_text =
    "usage: bas2c-lsp\n"
    "The language server of the BASIC dialect that bas2c translates: it speaks the\n"
    "Language Server Protocol on standard input and output. Editors start it.\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--help") {
      fputs(usage_text, stdout);
      return 0;
    }
    if (arg == "--version") {
      printf("bas2c-lsp %s\n", BAS2C_VERSION);
      return 0;
    }
    // Clients may name the transport; standard input and output is the only one.
    if (arg == "--stdio") continue;
    fprintf(stderr, "bas2c-lsp: unknown option %s\n%s", arg.c_str(), usage_text);
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  bas2c::lsp::Server server;
  Input input;
  std::string body;
  while (input.next(body)) {
    if (!send_all(server.receive(body))) return 1;
    if (server.exit_requested()) return server.exit_status();
    if (!input.waiting() && !send_all(server.settle())) return 1;
  }
  return server.exit_status();
}
