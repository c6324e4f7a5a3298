/* The recording of a run and its replay. A recording is a text file of
   lines, the first naming the format and its version:

     bas2c recording 1
     screen 160x100                   the screen's size
     seed 1234                        the seed of RND
     file "game.best" 4 04000000      a file as the program first found it (hexadecimal bytes)
     file "notes.txt" none            a file that was not there when the program first named it
     key 12 350 258                   key check 12 (from 0) at 350 ms gave the key 258
     input "Ada"                      a line read from standard input
     input-end                        standard input had ended
     frame 3 350 8c1d... "prog.c:41"  frame 3 at 350 ms: its hash, and where the last drawing call stood
     quit 40                          the window was closed: the run ended at frame point 40
     end 17                           the run ended after 17 frames

   Strings are quoted as C writes them. Keys, input and quit come in the
   order of the run. A replay reads them all first: the key checks give
   the recorded keys (none where none is recorded), INPUT the recorded
   lines, RND the recorded seed, and the program's files are a private
   copy of those recorded, in a temporary folder removed at the end (a
   replay leaves the files folder alone). The frames recorded are what
   --verify compares. */
#define _XOPEN_SOURCE 700
#include <errno.h>
#include <ftw.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files.h"
#include "replay.h"
#include "util.h"

#define FORMAT_LINE "bas2c recording 1"
#define MAX_RECORDING (1L << 30)          /* the largest recording read */
#define MAX_FILE_BYTES (64L * 1024 * 1024) /* file contents a recording keeps, in all */
#define MAX_SIDE 4096

/* ------------------------------------------------------------------------
   Recording. */

static FILE *out;          /* the recording being made, or NULL */
static char **seen;        /* the files named so far */
static size_t n_seen, cap_seen;
static long file_bytes;    /* file contents recorded so far */

static void record_line(const char *format, ...) {
  if (!out) return;
  va_list ap;
  va_start(ap, format);
  vfprintf(out, format, ap);
  va_end(ap);
  fputc('\n', out);
  fflush(out);
}

static void record_quoted(const char *word, const char *text, const char *rest) {
  struct krn_buf b = {0};
  krn_buf_quoted(&b, text);
  record_line("%s %s%s", word, b.text, rest);
  krn_buf_free(&b);
}

int krn_record_start(const char *path, char *problem, size_t problem_size) {
  out = fopen(path, "w");
  if (!out) {
    snprintf(problem, problem_size, "cannot write the recording %s: %s", path, strerror(errno));
    return 0;
  }
  record_line(FORMAT_LINE);
  record_line("screen %dx%d", krn_opt.width, krn_opt.height);
  record_line("seed %llu", krn_opt.seed);
  return 1;
}

void krn_record_key(long check, long long ms, int raw) { record_line("key %ld %lld %d", check, ms, raw); }

void krn_record_line(const char *text, int ended) {
  if (ended)
    record_line("input-end");
  else
    record_quoted("input", text, "");
}

void krn_record_quit(long frame_point) { record_line("quit %ld", frame_point); }

void krn_record_frame(long n, long long ms, unsigned long long hash, const char *where) {
  struct krn_buf rest = {0};
  krn_buf_printf(&rest, "%ld %lld %016llx ", n, ms, hash);
  krn_buf_quoted(&rest, where);
  record_line("frame %s", rest.text);
  krn_buf_free(&rest);
}

static int named_before(const char *name) {
  for (size_t i = 0; i < n_seen; i++)
    if (strcmp(seen[i], name) == 0) return 1;
  if (n_seen == cap_seen) {
    cap_seen = cap_seen ? 2 * cap_seen : 16;
    seen = krn_realloc(seen, cap_seen * sizeof *seen);
  }
  seen[n_seen++] = krn_strdup(name);
  return 0;
}

void krn_record_file(const char *name) {
  if (!out || !krn_valid_address(name) || named_before(name)) return;
  struct krn_buf contents = {0};
  if (!krn_file_contents(name, &contents, (size_t)(MAX_FILE_BYTES - file_bytes))) {
    record_quoted("file", name, " none");
  } else if ((long)contents.len > MAX_FILE_BYTES - file_bytes) {
    krn_warn_once(KRN_WARN_RECORDING, "the recording keeps at most 64 MB of the files the program reads; "
                                      "a replay may differ");
  } else {
    file_bytes += (long)contents.len;
    struct krn_buf rest = {0};
    krn_buf_printf(&rest, " %zu ", contents.len);
    for (size_t i = 0; i < contents.len; i++) krn_buf_printf(&rest, "%02x", (unsigned char)contents.text[i]);
    record_quoted("file", name, rest.text);
    krn_buf_free(&rest);
  }
  krn_buf_free(&contents);
}

/* ------------------------------------------------------------------------
   Reading a recording. */

/* A key the recording gives at a key check. */
struct replay_key {
  long check; /* the key check's number */
  int raw;    /* the key */
};

/* A frame of the recording. */
struct replay_frame {
  unsigned long long hash; /* of page 0 */
  char *where;             /* where the last drawing call stood */
};

/* A file of the recording. */
struct replay_file {
  char *name;            /* its name in the files folder */
  struct krn_buf bytes;  /* its contents */
  int present;           /* 0: it was not there */
};

static int replaying;
static struct replay_key *keys;
static size_t n_keys, cap_keys, next_key;
static struct replay_frame *frames;
static size_t n_frames, cap_frames;
static char **lines;  /* the input lines */
static size_t n_lines, cap_lines, next_line;
static struct replay_file *files;
static size_t n_files, cap_files;
static long quit_point = -1;
static char *folder;  /* the replay's files folder */

static void *grow(void *array, size_t *cap, size_t n, size_t size) {
  if (n < *cap) return array;
  *cap = *cap ? 2 * *cap : 16;
  return krn_realloc(array, *cap * size);
}

/* The quoted string at *p, unescaped into b; moves *p past it. */
static int read_quoted(const char **p, struct krn_buf *b) {
  const char *s = *p;
  krn_buf_add(b, "", 0);
  if (*s++ != '"') return 0;
  while (*s && *s != '"') {
    char c = *s++;
    if (c == '\\') {
      c = *s++;
      if (c == 'n') c = '\n';
      else if (c == 't') c = '\t';
      else if (c == 'r') c = '\r';
      else if (c >= '0' && c <= '7') {
        int v = c - '0';
        for (int k = 0; k < 2 && *s >= '0' && *s <= '7'; k++) v = v * 8 + (*s++ - '0');
        c = (char)v;
      } else if (c != '"' && c != '\\') {
        return 0;
      }
    }
    krn_buf_addc(b, c);
  }
  if (*s != '"') return 0;
  *p = s + 1;
  return 1;
}

static int hex_digit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

/* A name that stays inside a folder: not absolute, no ".." component. */
static int inside_name(const char *name) {
  if (!*name || name[0] == '/') return 0;
  for (const char *p = name; *p;) {
    const char *end = strchr(p, '/');
    size_t n = end ? (size_t)(end - p) : strlen(p);
    if (n == 2 && p[0] == '.' && p[1] == '.') return 0;
    p += n + (end ? 1 : 0);
  }
  return 1;
}

static int read_file_line(const char *p) {
  struct krn_buf name = {0};
  if (!read_quoted(&p, &name) || !inside_name(name.text)) {
    krn_buf_free(&name);
    return 0;
  }
  files = grow(files, &cap_files, n_files, sizeof *files);
  struct replay_file *f = &files[n_files++];
  memset(f, 0, sizeof *f);
  f->name = name.text;
  if (strcmp(p, " none") == 0) return 1;
  size_t size;
  int used = 0;
  if (sscanf(p, " %zu %n", &size, &used) != 1 || strlen(p + used) != 2 * size) return 0;
  f->present = 1;
  krn_buf_add(&f->bytes, "", 0);
  for (const char *h = p + used; *h; h += 2) {
    int hi = hex_digit(h[0]), lo = hex_digit(h[1]);
    if (hi < 0 || lo < 0) return 0;
    krn_buf_addc(&f->bytes, (char)(hi * 16 + lo));
  }
  return 1;
}

static int read_frame_line(const char *p) {
  long n;
  long long ms;
  unsigned long long hash;
  int used = 0;
  if (sscanf(p, "%ld %lld %16llx %n", &n, &ms, &hash, &used) != 3 || n != (long)n_frames + 1) return 0;
  p += used;
  struct krn_buf where = {0};
  if (!read_quoted(&p, &where) || *p) {
    krn_buf_free(&where);
    return 0;
  }
  frames = grow(frames, &cap_frames, n_frames, sizeof *frames);
  frames[n_frames].hash = hash;
  frames[n_frames++].where = where.text;
  return 1;
}

static int read_key_line(const char *p) {
  long check;
  long long ms;
  int raw, used = 0;
  if (sscanf(p, "%ld %lld %d%n", &check, &ms, &raw, &used) != 3 || p[used] || check < 0 || raw == 0 ||
      (n_keys && check <= keys[n_keys - 1].check))
    return 0;
  keys = grow(keys, &cap_keys, n_keys, sizeof *keys);
  keys[n_keys].check = check;
  keys[n_keys++].raw = raw;
  return 1;
}

static int read_input_line(const char *p) {
  struct krn_buf line = {0};
  if (!read_quoted(&p, &line) || *p) {
    krn_buf_free(&line);
    return 0;
  }
  lines = grow(lines, &cap_lines, n_lines, sizeof *lines);
  lines[n_lines++] = line.text;
  return 1;
}

static int read_screen_line(const char *p) {
  int w, h, used = 0;
  if (sscanf(p, "%dx%d%n", &w, &h, &used) != 2 || p[used] || w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE) return 0;
  krn_opt.width = w;
  krn_opt.height = h;
  return 1;
}

/* One line after the first; 0 when it is not one of the forms above. */
static int read_line_of_recording(const char *line) {
  int used = 0;
  long n;
  if (strncmp(line, "key ", 4) == 0) return read_key_line(line + 4);
  if (strncmp(line, "frame ", 6) == 0) return read_frame_line(line + 6);
  if (strncmp(line, "input ", 6) == 0) return read_input_line(line + 6);
  if (strcmp(line, "input-end") == 0) return 1;
  if (strncmp(line, "file ", 5) == 0) return read_file_line(line + 5);
  if (strncmp(line, "screen ", 7) == 0) return read_screen_line(line + 7);
  if (sscanf(line, "seed %llu%n", &krn_opt.seed, &used) == 1 && !line[used]) return 1;
  if (sscanf(line, "quit %ld%n", &quit_point, &used) == 1 && !line[used]) return 1;
  if (sscanf(line, "end %ld%n", &n, &used) == 1 && !line[used]) return 1;
  return 0;
}

static int read_recording(const char *path, struct krn_buf *text, char *problem, size_t problem_size) {
  FILE *f = fopen(path, "rb");
  if (!f) {
    snprintf(problem, problem_size, "cannot read the recording %s: %s", path, strerror(errno));
    return 0;
  }
  char chunk[65536];
  size_t n;
  krn_buf_add(text, "", 0);
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0 && text->len <= (size_t)MAX_RECORDING) krn_buf_add(text, chunk, n);
  int failed = ferror(f);
  fclose(f);
  if (failed || text->len > (size_t)MAX_RECORDING) {
    snprintf(problem, problem_size, "cannot read the recording %s: %s", path,
             failed ? "a read error" : "it is larger than 1 GB");
    return 0;
  }
  return 1;
}

static int parse_recording(const char *path, char *text, char *problem, size_t problem_size) {
  long number = 0;
  for (char *line = text; *line;) {
    char *end = strchr(line, '\n');
    if (end) *end = '\0';
    number++;
    int ok = number == 1 ? strcmp(line, FORMAT_LINE) == 0 : read_line_of_recording(line);
    if (!ok) {
      if (number == 1)
        snprintf(problem, problem_size, "%s is not a recording of bas2c-run (its first line is not \"%s\")", path,
                 FORMAT_LINE);
      else
        snprintf(problem, problem_size, "the recording %s: line %ld is not one of its lines", path, number);
      return 0;
    }
    if (!end) break;
    line = end + 1;
  }
  if (number == 0) snprintf(problem, problem_size, "the recording %s is empty", path);
  return number > 0;
}

/* ------------------------------------------------------------------------
   The replay's files folder. */

static int write_whole(const char *path, const struct krn_buf *bytes) {
  FILE *f = fopen(path, "wb");
  if (!f) return 0;
  size_t n = bytes->len ? fwrite(bytes->text, 1, bytes->len, f) : 0;
  return fclose(f) == 0 && n == bytes->len;
}

/* The folders on the way to a file, inside the replay's folder. */
static void make_parents(const char *path) {
  char *copy = krn_strdup(path);
  for (char *slash = strchr(copy + strlen(folder) + 1, '/'); slash; slash = strchr(slash + 1, '/')) {
    *slash = '\0';
    mkdir(copy, 0700);
    *slash = '/';
  }
  free(copy);
}

static int make_folder(char *problem, size_t problem_size) {
  const char *tmp = getenv("TMPDIR");
  struct krn_buf path = {0};
  krn_buf_printf(&path, "%s/bas2c-replay-XXXXXX", tmp && *tmp ? tmp : "/tmp");
  if (!mkdtemp(path.text)) {
    snprintf(problem, problem_size, "cannot make the replay's files folder %s: %s", path.text, strerror(errno));
    krn_buf_free(&path);
    return 0;
  }
  folder = path.text;
  for (size_t i = 0; i < n_files; i++) {
    if (!files[i].present) continue;
    struct krn_buf file = {0};
    krn_buf_printf(&file, "%s/%s", folder, files[i].name);
    make_parents(file.text);
    int ok = write_whole(file.text, &files[i].bytes);
    if (!ok) snprintf(problem, problem_size, "cannot write %s: %s", file.text, strerror(errno));
    krn_buf_free(&file);
    if (!ok) return 0;
  }
  free(krn_opt.files);
  krn_opt.files = krn_strdup(folder);
  return 1;
}

static int remove_entry(const char *path, const struct stat *st, int type, struct FTW *ftw) {
  (void)st;
  (void)type;
  (void)ftw;
  remove(path);
  return 0;
}

int krn_replay_start(const char *path, char *problem, size_t problem_size) {
  struct krn_buf text = {0};
  int ok = read_recording(path, &text, problem, problem_size) &&
           parse_recording(path, text.text, problem, problem_size) && make_folder(problem, problem_size);
  krn_buf_free(&text);
  replaying = ok;
  return ok;
}

/* ------------------------------------------------------------------------
   What the replay gives. */

int krn_replaying(void) { return replaying; }

int krn_replay_key(long check) {
  while (next_key < n_keys && keys[next_key].check < check) next_key++;
  return next_key < n_keys && keys[next_key].check == check ? keys[next_key].raw : 0;
}

int krn_replay_line(struct krn_buf *line) {
  krn_buf_add(line, "", 0);
  if (next_line >= n_lines) return 0;
  krn_buf_adds(line, lines[next_line++]);
  return 1;
}

long krn_replay_quit_point(void) { return quit_point; }

int krn_replay_frame(long n, unsigned long long *hash, char *where, size_t where_size) {
  if (n < 1 || (size_t)n > n_frames) return 0;
  *hash = frames[n - 1].hash;
  snprintf(where, where_size, "%s", frames[n - 1].where);
  return 1;
}

long krn_replay_frames(void) { return (long)n_frames; }

void krn_record_replay_stop(long frame_count) {
  if (out) {
    record_line("end %ld", frame_count);
    fclose(out);
  }
  out = NULL;
  for (size_t i = 0; i < n_seen; i++) free(seen[i]);
  free(seen);
  seen = NULL;
  n_seen = cap_seen = 0;
  file_bytes = 0;
  if (folder) nftw(folder, remove_entry, 16, FTW_DEPTH | FTW_PHYS);
  free(folder);
  folder = NULL;
  free(keys);
  keys = NULL;
  n_keys = cap_keys = next_key = 0;
  for (size_t i = 0; i < n_frames; i++) free(frames[i].where);
  free(frames);
  frames = NULL;
  n_frames = cap_frames = 0;
  for (size_t i = 0; i < n_lines; i++) free(lines[i]);
  free(lines);
  lines = NULL;
  n_lines = cap_lines = next_line = 0;
  for (size_t i = 0; i < n_files; i++) {
    free(files[i].name);
    krn_buf_free(&files[i].bytes);
  }
  free(files);
  files = NULL;
  n_files = cap_files = 0;
  quit_point = -1;
  replaying = 0;
}
