// The cache of built programs: a program whose C text and build are
// unchanged starts without being compiled again. Each entry is a folder
// named by the hash, holding the program; it is made under another name
// and renamed into place whole, so that a run sees an entry whole or not
// at all. The cache's folder is this user's own and private (0700), no
// link is followed into it, and the oldest entries go when it holds too
// many.
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "run/run.h"

namespace fs = std::filesystem;

namespace bas2c_run {
namespace {

constexpr size_t kMostEntries = 64;                  // programs kept at most; the oldest go first
constexpr const char* kProgramFile = "program";      // the program in its entry's folder
constexpr const char* kSlowFile = "slow";            // present when the program ran long
constexpr const char* kNewPrefix = ".new-";          // an entry being made
constexpr time_t kAbandonedSeconds = 60 * 60;        // an entry being made this long ago was abandoned

// The line of the C text's header that holds the date of the translation.
bool is_date_line(const std::string& text, size_t at, size_t end) {
  const std::string mark = " converted ";
  return text.compare(at, 11, "/* Program ") == 0 && text.substr(at, end - at).find(mark) != std::string::npos;
}

// The C text less the header's date line, which changes with every
// translation of the same program.
std::string without_date(const std::string& c_text) {
  constexpr int kHeaderLines = 12;
  size_t at = 0;
  for (int line = 0; line < kHeaderLines && at < c_text.size(); line++) {
    size_t end = c_text.find('\n', at);
    if (end == std::string::npos) end = c_text.size();
    if (is_date_line(c_text, at, end)) return c_text.substr(0, at) + c_text.substr(std::min(end + 1, c_text.size()));
    at = end + 1;
  }
  return c_text;
}

std::string hash_hex(const std::string& a, const std::string& b) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, sizeof hash);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(a.data()), a.size());
  const unsigned char separator = 0;
  crypto_generichash_update(&state, &separator, 1);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(b.data()), b.size());
  crypto_generichash_final(&state, hash, sizeof hash);
  char hex[sizeof hash * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return hex;
}

// A folder that is this user's, private, and no link.
bool private_folder(const fs::path& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Makes the folder (mode 0700) when it is missing; true when it is then
// this user's private folder.
bool make_private_folder(const fs::path& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return private_folder(path);
}

// $XDG_CACHE_HOME/bas2c-run, or ~/.cache/bas2c-run; empty when neither can be had.
fs::path cache_folder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  fs::path base;
  if (xdg && *xdg == '/')
    base = xdg;
  else if (home && *home == '/')
    base = fs::path(home) / ".cache";
  else
    return {};
  if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return {};
  const fs::path folder = base / "bas2c-run";
  return make_private_folder(folder) ? folder : fs::path();
}

// A regular file of this user's, no link.
bool own_program(const fs::path& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & S_IXUSR);
}

// Copies `from` into the new file `to` (mode 0700, never through a link).
bool copy_program(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  const int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  if (fd < 0) return false;
  char buffer[1 << 16];
  bool ok = true;
  while (ok && in) {
    in.read(buffer, sizeof buffer);
    const char* p = buffer;
    for (std::streamsize left = in.gcount(); ok && left > 0;) {
      const ssize_t w = write(fd, p, static_cast<size_t>(left));
      ok = w > 0 || (w < 0 && errno == EINTR);
      if (w > 0) {
        p += w;
        left -= w;
      }
    }
  }
  return close(fd) == 0 && ok && !in.bad();
}

time_t changed_at(const fs::path& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

// Removes the oldest entries past kMostEntries, and entries being made
// that were abandoned.
void remove_old_entries(const fs::path& folder) {
  std::vector<std::pair<time_t, fs::path>> entries;
  std::error_code ec;
  const time_t now = time(nullptr);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const time_t at = changed_at(it->path());
    std::error_code ignored;
    if (name.rfind(kNewPrefix, 0) == 0) {
      if (now - at > kAbandonedSeconds) fs::remove_all(it->path(), ignored);
    } else {
      entries.emplace_back(at, it->path());
    }
  }
  if (entries.size() <= kMostEntries) return;
  std::sort(entries.begin(), entries.end());
  for (size_t i = 0; i + kMostEntries < entries.size(); i++) {
    std::error_code ignored;
    fs::remove_all(entries[i].second, ignored);
  }
}

}  // namespace

ProgramCache::ProgramCache(const std::string& c_text, const std::string& identity) {
  if (sodium_init() < 0) return;
  folder_ = cache_folder();
  key_ = hash_hex(without_date(c_text), identity);
}

std::optional<fs::path> ProgramCache::find() const {
  if (folder_.empty()) return std::nullopt;
  const fs::path entry = folder_ / key_;
  if (!private_folder(entry) || !own_program(entry / kProgramFile)) return std::nullopt;
  // Used now: the oldest entries are those used longest ago.
  utimensat(AT_FDCWD, entry.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  return entry / kProgramFile;
}

std::optional<fs::path> ProgramCache::keep(const fs::path& binary) const {
  if (folder_.empty()) return std::nullopt;
  std::string draft = (folder_ / (std::string(kNewPrefix) + "XXXXXX")).string();
  if (!mkdtemp(draft.data())) return std::nullopt;
  std::error_code ignored;
  if (!copy_program(binary, fs::path(draft) / kProgramFile)) {
    fs::remove_all(draft, ignored);
    return std::nullopt;
  }
  // Another run may have kept the same program first: then its copy stays.
  if (rename(draft.c_str(), (folder_ / key_).c_str()) != 0) fs::remove_all(draft, ignored);
  remove_old_entries(folder_);
  return find();
}

void ProgramCache::mark_slow() const {
  if (!find()) return;
  const fs::path mark = folder_ / key_ / kSlowFile;
  const int fd = open(mark.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
}

bool ProgramCache::marked_slow() const {
  if (folder_.empty()) return false;
  struct stat st;
  return lstat((folder_ / key_ / kSlowFile).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace bas2c_run
