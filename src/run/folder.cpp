// bas2c-run's private temporary folders: made with a locked owner file,
// removed at the end of the run, and, when a run was killed before it
// could remove its own, found and removed by a later run.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "run/run.h"

namespace fs = std::filesystem;

namespace bas2c_run {
namespace {

constexpr const char* kFolderPrefix = "bas2c-run.";  // then mkdtemp's six characters
constexpr size_t kRandomPart = 6;                    // the characters mkdtemp chooses
constexpr const char* kOwnerFile = "owner";          // locked while the run lasts

fs::path temp_base() {
  const char* base = std::getenv("TMPDIR");
  return base && *base ? base : "/tmp";
}

bool has_folder_name(const std::string& name) {
  return name.size() == std::strlen(kFolderPrefix) + kRandomPart && name.rfind(kFolderPrefix, 0) == 0;
}

bool owned_by_me(const struct stat& st) { return st.st_uid == geteuid(); }

// The owner file of `folder`, opened and locked, when the folder is this
// user's and no run holds its owner file: the folder is stale. -1 when not.
int lock_stale_owner(const fs::path& folder) {
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !owned_by_me(st)) return -1;
  int fd = open((folder / kOwnerFile).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !owned_by_me(st) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Makes the owner file of `folder`, locked, holding this process's id.
// It is made under another name and renamed once locked, so that no run
// ever finds it unlocked while this one lasts. -1 when it cannot be made.
int make_owner_file(const fs::path& folder) {
  const fs::path draft = folder / "owner.new";
  int fd = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  const std::string pid = std::to_string(getpid()) + "\n";
  if (flock(fd, LOCK_EX) != 0 || write(fd, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size()) ||
      rename(draft.c_str(), (folder / kOwnerFile).c_str()) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

PrivateFolder::PrivateFolder() {
  std::string pattern = (temp_base() / (std::string(kFolderPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return;
  owner_fd_ = make_owner_file(pattern);
  if (owner_fd_ < 0) {
    const int error = errno;
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    errno = error;
    return;
  }
  path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
  // The owner file stays locked until the folder is gone.
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
  if (owner_fd_ >= 0) close(owner_fd_);
}

void remove_stale_folders() {
  std::error_code ec;
  for (fs::directory_iterator it(temp_base(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!has_folder_name(it->path().filename().string())) continue;
    const int owner = lock_stale_owner(it->path());
    if (owner < 0) continue;
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
    close(owner);
  }
}

bool write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace bas2c_run
