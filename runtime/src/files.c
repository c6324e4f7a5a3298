/* Files: every name is taken inside the files folder, and a name that
   could lead out of it (an absolute path or a ".." component) is refused
   with ERR_BAD_NAME before the file system sees it; so is a name that is,
   or passes through, a symbolic link, which is never followed. File
   numbers are 0 to 31; each open file keeps its own position. */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <linux/openat2.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "files.h"
#include "util.h"

#define MAX_FILES 32
#define MAX_NAME 4096
#define MAX_TRANSFER (1L << 30) /* the largest PUT or GET */

/* What is called with each name the program gives a file call, before the
   file is used (krn_files_before_use), or NULL. */
static void (*note_before_use)(const char *name);

void krn_files_before_use(void (*note)(const char *name)) { note_before_use = note; }

static void before_use(const char *name) {
  if (note_before_use) note_before_use(name);
}

struct open_file {
  int open;
  int fd;
  int mode;
  off_t pos;
};

static struct open_file files[MAX_FILES];
static int folder = -1;
static char **listing; /* of the last FINDFILE */
static long listing_count, listing_pos;

int krn_files_start(const char *path, char *problem, size_t problem_size) {
  krn_files_stop();
  folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    snprintf(problem, problem_size, "cannot use the files folder %s: %s", path, strerror(errno));
    return 0;
  }
  return 1;
}

void krn_files_stop(void) {
  for (int i = 0; i < MAX_FILES; i++) {
    if (files[i].open) close(files[i].fd);
    files[i].open = 0;
  }
  if (folder >= 0) close(folder);
  folder = -1;
  krn_free_names(listing, listing_count);
  listing = NULL;
  listing_count = listing_pos = 0;
}

/* 1 when name stays inside the folder; else ERR_BAD_NAME. */
static int good_name(const char *name) {
  if (!krn_valid_address(name) || name[0] == '\0' || name[0] == '/' || strnlen(name, MAX_NAME) >= MAX_NAME ||
      folder < 0) {
    krn_fail(ERR_BAD_NAME);
    return 0;
  }
  for (const char *p = name; *p;) {
    const char *end = strchr(p, '/');
    size_t n = end ? (size_t)(end - p) : strlen(p);
    if (n == 2 && p[0] == '.' && p[1] == '.') {
      krn_fail(ERR_BAD_NAME);
      return 0;
    }
    p += n;
    while (*p == '/') p++;
  }
  return 1;
}

/* ELOOP: a symbolic link on the way; EXDEV: a way out of the folder. */
static void fail_from_errno(void) {
  if (errno == ELOOP || errno == EXDEV)
    krn_fail(ERR_BAD_NAME);
  else
    krn_fail(errno == ENOENT || errno == ENOTDIR ? ERR_NOT_FOUND : ERR_IO);
}

/* ------------------------------------------------------------------------
   Opening beneath the folder without following symbolic links: openat2
   where the kernel has it, else one component at a time with O_NOFOLLOW.
   Both fail with ELOOP for a link. */

int krn_openat2_missing;

static int is_link(int dir, const char *name) {
  struct stat st;
  return fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

/* openat that fails with ELOOP for a link, also where O_DIRECTORY would
   give ENOTDIR. */
static int open_no_link(int dir, const char *name, int flags, mode_t mode) {
  int fd = openat(dir, name, flags | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0 && (errno == ENOTDIR || errno == ELOOP)) {
    int e = is_link(dir, name) ? ELOOP : errno;
    errno = e;
  }
  return fd;
}

static int open_by_components(const char *name, int flags, mode_t mode) {
  char part[MAX_NAME];
  int dir = folder;
  const char *p = name, *slash;
  while ((slash = strchr(p, '/')) != NULL) {
    size_t n = (size_t)(slash - p);
    memcpy(part, p, n);
    part[n] = '\0';
    int next = n ? open_no_link(dir, part, O_RDONLY | O_DIRECTORY, 0) : dup(dir);
    int e = errno;
    if (dir != folder) close(dir);
    if (next < 0) {
      errno = e;
      return -1;
    }
    dir = next;
    p = slash + 1;
  }
  int fd = open_no_link(dir, *p ? p : ".", flags, mode);
  int e = errno;
  if (dir != folder) close(dir);
  errno = e;
  return fd;
}

/* name opened beneath the folder; -1 with errno. */
static int open_beneath(const char *name, int flags, mode_t mode) {
  if (!krn_openat2_missing) {
    struct open_how how;
    memset(&how, 0, sizeof how);
    how.flags = (unsigned long long)(flags | O_CLOEXEC);
    how.mode = flags & O_CREAT ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    long fd = syscall(SYS_openat2, folder, name, &how, sizeof how);
    if (fd >= 0 || errno != ENOSYS) return (int)fd;
    krn_openat2_missing = 1;
  }
  return open_by_components(name, flags, mode);
}

/* The folder that holds name's last component, opened beneath the files
   folder, with that component in *last (a name ending in / has "."), or
   -1 with the error set. A last component that is a link is refused. */
static int open_parent(const char *name, const char **last) {
  const char *slash = strrchr(name, '/');
  int dir;
  if (slash) {
    char parent[MAX_NAME];
    size_t n = (size_t)(slash - name);
    memcpy(parent, name, n);
    parent[n] = '\0';
    dir = open_beneath(parent, O_RDONLY | O_DIRECTORY, 0);
    *last = slash[1] ? slash + 1 : ".";
  } else {
    dir = dup(folder);
    *last = name;
  }
  if (dir >= 0 && is_link(dir, *last)) {
    close(dir);
    dir = -1;
    errno = ELOOP;
  }
  if (dir < 0) fail_from_errno();
  return dir;
}

/* 1 when n is a file number; else ERR_FILE_NUMBER. */
static int good_number(int n) {
  if (n >= 0 && n < MAX_FILES) return 1;
  krn_fail(ERR_FILE_NUMBER);
  return 0;
}

static struct open_file *open_file_at(int n) {
  if (!good_number(n)) return NULL;
  if (!files[n].open) {
    krn_fail(ERR_NOT_OPEN);
    return NULL;
  }
  return &files[n];
}

/* The file a read or a write uses: checked runs report a number that is
   no file's, or that is not open, as a fault. */
static struct open_file *file_in_use(int n) {
  struct open_file *f = open_file_at(n);
#ifdef KRN_CHECKED
  if (!f) krn_check_fault(NULL, "%s %d", error == ERR_NOT_OPEN ? "file-not-open" : "file-number", n);
#endif
  return f;
}

/* FOR READ: an existing file, read only. FOR WRITE: emptied or made.
   FOR APPEND: made when missing, every write at the end. FOR ARCHIVE: made
   when missing, kept otherwise, read and written anywhere. Opening a
   number that is open closes it first. */
int _open(int mode, const char *name, int n) {
  static const int flags[] = {O_RDONLY, O_RDWR | O_CREAT | O_TRUNC, O_RDWR | O_CREAT | O_APPEND, O_RDWR | O_CREAT};
  error = ERR_NONE;
  if (!good_number(n)) return KRN_ERROR;
  if (mode < FILE_READ || mode > FILE_ARCHIVE) {
    krn_fail(ERR_ARGUMENT);
    return KRN_ERROR;
  }
  if (!good_name(name)) return KRN_ERROR;
  before_use(name);
  if (files[n].open) close(files[n].fd);
  files[n].open = 0;
  int fd = open_beneath(name, flags[mode], 0666);
  if (fd < 0) {
    fail_from_errno();
    return KRN_ERROR;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    krn_fail(ERR_IO);
    return KRN_ERROR;
  }
  files[n].open = 1;
  files[n].fd = fd;
  files[n].mode = mode;
  files[n].pos = mode == FILE_APPEND ? st.st_size : 0;
  return 0;
}

int _close(int n) {
  error = ERR_NONE;
  if (n == -1) {
    for (int i = 0; i < MAX_FILES; i++) {
      if (files[i].open) close(files[i].fd);
      files[i].open = 0;
    }
    return 0;
  }
  struct open_file *f = open_file_at(n);
  if (!f) return KRN_ERROR;
  close(f->fd);
  f->open = 0;
  return 0;
}

/* True at or past the end of the file, and for a file that is not open. */
int _eof(int n) {
  error = ERR_NONE;
  struct open_file *f = file_in_use(n);
  struct stat st;
  if (!f) return 1;
  if (fstat(f->fd, &st) != 0) {
    krn_fail(ERR_IO);
    return 1;
  }
  return f->pos >= st.st_size;
}

static int write_at(struct open_file *f, const char *data, size_t n) {
  if (f->mode == FILE_READ) {
    krn_fail(ERR_MODE);
    return KRN_ERROR;
  }
  size_t done = 0;
  while (done < n) {
    ssize_t w = f->mode == FILE_APPEND ? write(f->fd, data + done, n - done)
                                       : pwrite(f->fd, data + done, n - done, f->pos + (off_t)done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      krn_fail(ERR_IO);
      return KRN_ERROR;
    }
    done += (size_t)w;
  }
  if (f->mode == FILE_APPEND) {
    off_t end = lseek(f->fd, 0, SEEK_END);
    f->pos = end >= 0 ? end : f->pos + (off_t)n;
  } else {
    f->pos += (off_t)n;
  }
  return (int)n;
}

int krn_file_write_line(int n, const char *text, size_t len) {
  error = ERR_NONE;
  struct open_file *f = file_in_use(n);
  if (!f) return KRN_ERROR;
  struct krn_buf line = {0};
  krn_buf_add(&line, text, len);
  krn_buf_addc(&line, '\n');
  int r = write_at(f, line.text, line.len);
  krn_buf_free(&line);
  return r;
}

/* PUT and GET: a position of 0 or more moves the file's position there
   first; without data (size below 0) that is all. They give the number of
   bytes written or read, which is no more than the data holds when its
   size is known (a string, a dynamic array). */
/* The start that PUT and GET share: the file, moved to `position`, and in
   *bytes the bytes to transfer; NULL when there are none, and then
   *result is what the call gives. */
static struct open_file *start_transfer(int n, long position, const void *data, long size, size_t capacity,
                                        size_t *bytes, int *result) {
  error = ERR_NONE;
  struct open_file *f = file_in_use(n);
  *result = KRN_ERROR;
  if (!f) return NULL;
  if (position >= 0) f->pos = position;
  *result = 0;
  if (size < 0 || !krn_valid_address(data)) return NULL;
  if (size > MAX_TRANSFER) {
    krn_fail(ERR_ARGUMENT);
    *result = KRN_ERROR;
    return NULL;
  }
  size_t room = krn_room(data, capacity);
  *bytes = room && room < (size_t)size ? room : (size_t)size;
  return f;
}

int _krn_put(int n, long position, const void *data, long size) {
  int result;
  size_t bytes;
  struct open_file *f = start_transfer(n, position, data, size, 0, &bytes, &result);
  if (!f) return result;
  return write_at(f, data, bytes);
}

/* What lies past the end of the file reads as zero bytes. A string read
   into keeps its end within its size: when the bytes read fill it, its
   last becomes the NUL. */
int _krn_get(int n, long position, void *data, long size, size_t string_size) {
  int result;
  size_t bytes;
  size_t capacity = string_size == _KRN_CHAR_POINTER ? 0 : string_size;
  struct open_file *f = start_transfer(n, position, data, size, capacity, &bytes, &result);
  if (!f) return result;
  char *out = data;
  size_t done = 0;
  while (done < bytes) {
    ssize_t r = pread(f->fd, out + done, bytes - done, f->pos + (off_t)done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      krn_fail(ERR_IO);
      memset(out + done, 0, bytes - done);
      return KRN_ERROR;
    }
    if (r == 0) break;
    done += (size_t)r;
  }
  memset(out + done, 0, bytes - done);
  f->pos += (off_t)done;
  krn_keep_end(out, string_size == _KRN_CHAR_POINTER ? krn_dynamic_string(out) : string_size);
  return (int)done;
}

/* ------------------------------------------------------------------------
   The folder's contents. */

static int by_name(const void *a, const void *b) { return strcmp(*(char *const *)a, *(char *const *)b); }

long krn_list_files(const char *pattern, char ***names) {
  *names = NULL;
  int fd = folder >= 0 ? dup(folder) : -1;
  DIR *dir = fd >= 0 ? fdopendir(fd) : NULL;
  if (!dir) {
    if (fd >= 0) close(fd);
    krn_fail(ERR_IO);
    return -1;
  }
  rewinddir(dir);
  long count = 0, cap = 0;
  char **list = NULL;
  struct dirent *e;
  while ((e = readdir(dir)) != NULL) {
    struct stat st;
    if (fnmatch(pattern, e->d_name, FNM_PERIOD) != 0) continue;
    if (fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (count == cap) {
      cap = cap ? 2 * cap : 16;
      list = krn_realloc(list, (size_t)cap * sizeof *list);
    }
    list[count++] = krn_strdup(e->d_name);
    before_use(e->d_name);
  }
  closedir(dir);
  if (count) qsort(list, (size_t)count, sizeof *list, by_name);
  *names = list;
  return count;
}

void krn_free_names(char **names, long count) {
  for (long i = 0; i < count; i++) free(names[i]);
  free(names);
}

/* Starts a listing of the files whose names match pattern (* ? [...], no
   folder part); gives their number. */
int _findfile(const char *pattern) {
  error = ERR_NONE;
  const char *p = krn_str(pattern);
  if (strchr(p, '/')) {
    krn_fail(ERR_BAD_NAME);
    return KRN_ERROR;
  }
  krn_free_names(listing, listing_count);
  listing = NULL;
  listing_count = listing_pos = 0;
  long n = krn_list_files(*p ? p : "*", &listing);
  if (n < 0) return KRN_ERROR;
  listing_count = n;
  return (int)n;
}

/* The next name of the listing into name: 1, or 0 (and "") at its end. */
int _krn_nextfile(char *name, size_t capacity) {
  error = ERR_NONE;
  if (listing_pos >= listing_count) {
    krn_store_string(name, capacity, "");
    return 0;
  }
  krn_store_string(name, capacity, listing[listing_pos++]);
  return 1;
}

/* EXISTS, REMOVE and RENAME act on the name's last component in its
   folder, opened without links; a last component that is a link is
   refused too. */
int File_exists(const char *name) {
  struct stat st;
  const char *last;
  error = ERR_NONE;
  if (!good_name(name)) return 0;
  before_use(name);
  int dir = open_parent(name, &last);
  if (dir < 0) {
    if (error != ERR_BAD_NAME) error = ERR_NONE; /* no folder: no such file */
    return 0;
  }
  int found = fstatat(dir, last, &st, AT_SYMLINK_NOFOLLOW) == 0;
  close(dir);
  return found;
}

int File_remove(const char *name) {
  const char *last;
  error = ERR_NONE;
  if (!good_name(name)) return KRN_ERROR;
  before_use(name);
  int dir = open_parent(name, &last);
  if (dir < 0) return KRN_ERROR;
  int r = unlinkat(dir, last, 0);
  if (r != 0) fail_from_errno();
  close(dir);
  return r == 0 ? 0 : KRN_ERROR;
}

int File_rename(const char *from, const char *to) {
  const char *from_last, *to_last;
  error = ERR_NONE;
  if (!good_name(from) || !good_name(to)) return KRN_ERROR;
  before_use(from);
  before_use(to);
  int from_dir = open_parent(from, &from_last);
  if (from_dir < 0) return KRN_ERROR;
  int to_dir = open_parent(to, &to_last);
  int r = to_dir >= 0 ? renameat(from_dir, from_last, to_dir, to_last) : -1;
  if (r != 0 && to_dir >= 0) fail_from_errno();
  close(from_dir);
  if (to_dir >= 0) close(to_dir);
  return r == 0 ? 0 : KRN_ERROR;
}

/* The contents of a regular file of the folder, at most limit bytes and
   one more (so that a larger file shows), for a recording. */
int krn_file_contents(const char *name, struct krn_buf *out, size_t limit) {
  int saved_error = error;
  int fd = good_name(name) ? open_beneath(name, O_RDONLY | O_NOCTTY | O_NONBLOCK, 0) : -1;
  struct stat st;
  int ok = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char chunk[65536];
  krn_buf_add(out, "", 0);
  while (ok && out->len <= limit) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    krn_buf_add(out, chunk, (size_t)n);
  }
  if (fd >= 0) close(fd);
  error = saved_error;
  return ok;
}

/* LOAD starts another program on the device; here the program goes on and
   the call fails with ERR_UNSUPPORTED. */
int _load(const char *name) {
  error = ERR_NONE;
  if (krn_trace_on()) {
    krn_trace_begin("_load");
    krn_trace_str(krn_str(name));
    krn_trace_end();
  }
  if (good_name(name)) krn_fail(ERR_UNSUPPORTED);
  return KRN_ERROR;
}
