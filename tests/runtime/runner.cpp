// Starting bas2c-run for a test and waiting for it.
#include "runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace rt_test {

// Starts argv in its own process group, in folder `cwd`, with `input` on
// standard input and the NAME=VALUE texts of `env` added to its environment.
pid_t start(const std::vector<std::string>& argv, const fs::path& cwd, const std::string& input,
            const std::vector<std::string>& env) {
  const fs::path in = cwd / ".in", out = cwd / ".out", err = cwd / ".err";
  write_text(in, input);
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    if (chdir(cwd.c_str()) != 0) _exit(126);
    int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                  open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
    for (int i = 0; i < 3; i++) dup2(fds[i], i);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Waits for the process started in `cwd` at most `limit` seconds; past
// that, ends its whole process group.
Result finish(pid_t pid, const fs::path& cwd, double limit) {
  Result r;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.out = read_text(cwd / ".out");
      r.err = read_text(cwd / ".err") + "(the test ended it after " + std::to_string(limit) + " seconds)\n";
      return r;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = read_text(cwd / ".out");
  r.err = read_text(cwd / ".err");
  return r;
}

Result run(const std::vector<std::string>& argv, const fs::path& cwd, const std::string& input,
           const std::vector<std::string>& env) {
  return finish(start(argv, cwd, input, env), cwd);
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

}  // namespace rt_test
