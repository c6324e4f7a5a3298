// libFuzzer target: the desktop runtime's string, input and file functions
// with random arguments, in process, one run of the runtime per input.
// Every size handed to the runtime is the true size of its buffer, or 0
// for a buffer the runtime knows by itself (a dynamic array it allocated),
// so a read or write past a buffer is a fault of the runtime, which the
// sanitizers report. Files live in a temporary files folder beside a
// folder outside it that symbolic links in the files folder lead to: a
// change outside is a finding too.
#include <dirent.h>
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "fixed.h"
#include "signals.h"
#include "util.h"

// The settings a translated program defines, and its message handler.
extern "C" {
int _true = 1, _true_ = 1, _false_ = 0, _c_coords = 0;
int _n_sprites = 4, _n_3dsprites = 4, _n_rooms = 4;
int _krn_error = 0;
int _show_ = 0, krn_decimals = 2, _escape_ = 0, _help_ = 0, _multitask_ = 0;
void onmessage(long, int, char* buffer) { (void)strlen(buffer); }
}

namespace {

constexpr int kMaxSteps = 64;       // steps of one input; the keys last for them
constexpr size_t kMaxText = 96;     // the longest text or buffer made
constexpr int kDynamicSizes = 24;   // dynamic arrays of 1 to 24 bytes ...
constexpr int kDynamicCopies = 2;   // ... two of each, allocated once

std::string root;                   // the temporary folder
std::string files;                  // the files folder, inside root
std::string outside;                // the folder the links lead to
std::vector<char*> dynamic_arrays;  // allocated by the runtime, never freed

[[noreturn]] void finding(const char* what) {
  fprintf(stderr, "fuzz_runtime: %s\n", what);
  abort();
}

std::string read_file(const std::string& path) {
  std::string text;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "(missing)";
  int c;
  while ((c = fgetc(f)) != EOF) text += static_cast<char>(c);
  fclose(f);
  return text;
}

void write_file(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) finding("cannot write a file of the set-up");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

void remove_root() {
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

// The files folder holds the folder sub, a link to the folder outside, a
// link to the file outside and a link to sub; outside holds one file. All
// of it goes when the fuzzer ends.
void set_up() {
  char name[] = "/tmp/bas2c-fuzz-runtime.XXXXXX";
  if (!mkdtemp(name)) finding("mkdtemp failed");
  root = name;
  atexit(remove_root);
  files = root + "/files";
  outside = root + "/outside";
  if (mkdir(files.c_str(), 0700) != 0 || mkdir(outside.c_str(), 0700) != 0 ||
      mkdir((files + "/sub").c_str(), 0700) != 0)
    finding("cannot make the folders");
  write_file(outside + "/file", "outside");
  if (symlink(outside.c_str(), (files + "/out").c_str()) != 0 ||
      symlink((outside + "/file").c_str(), (files + "/flink").c_str()) != 0 ||
      symlink("sub", (files + "/inner").c_str()) != 0)
    finding("cannot make the links");
  setenv("BAS2C_FILES", files.c_str(), 1);
  std::string keys;  // every wait for a key ends at an Enter
  for (int i = 0; i < 4 * kMaxSteps; i++) keys += "ab\\n";
  setenv("BAS2C_KEYS", keys.c_str(), 1);
  setenv("BAS2C_SEED", "1", 1);
  setenv("BAS2C_FONT", (root + "/no-font").c_str(), 1);  // text on the screen in cells, without FreeType
  if (!freopen("/dev/null", "w", stdout)) finding("cannot silence standard output");
  for (int size = 1; size <= kDynamicSizes; size++)
    for (int copy = 0; copy < kDynamicCopies; copy++)
      dynamic_arrays.push_back(static_cast<char*>(_krn_calloc(size, 1)));
}

// Empties the files folder but for its set-up, and checks that nothing
// outside it changed.
void clear_files() {
  for (const char* folder : {"", "/sub"}) {
    DIR* dir = opendir((files + folder).c_str());
    if (!dir) finding("the files folder is gone");
    while (dirent* e = readdir(dir)) {
      std::string path = files + folder + "/" + e->d_name;
      struct stat st;
      if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
    }
    closedir(dir);
  }
  struct stat st;
  for (const char* link : {"/out", "/flink", "/inner"})
    if (lstat((files + link).c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      finding("a link in the files folder changed");
  if (read_file(outside + "/file") != "outside") finding("the file outside the files folder changed");
  int entries = 0;
  DIR* dir = opendir(outside.c_str());
  while (dir && readdir(dir)) entries++;
  if (dir) closedir(dir);
  if (entries != 3) finding("a file appeared outside the files folder");
}

// A buffer for the runtime to write into or read from, and the size the
// runtime is told: its true size, or 0 for a dynamic array (or a pointer
// into one) that the runtime knows.
struct Buffer {
  char* data;
  size_t size;      // the bytes from data to the buffer's end
  size_t capacity;  // what the runtime is told
  std::vector<char> own;
};

Buffer make_buffer(FuzzedDataProvider& in) {
  Buffer b;
  if (in.ConsumeBool()) {
    char* array = dynamic_arrays[in.ConsumeIntegralInRange<size_t>(0, dynamic_arrays.size() - 1)];
    size_t whole = krn_room(array, 0);
    size_t offset = in.ConsumeIntegralInRange<size_t>(0, whole - 1);
    b.data = array + offset;
    b.size = whole - offset;
    b.capacity = in.ConsumeBool() ? 0 : b.size;
  } else {
    b.own.resize(in.ConsumeIntegralInRange<size_t>(1, kMaxText));
    b.data = b.own.data();
    b.size = b.capacity = b.own.size();
  }
  std::string fill = in.ConsumeRandomLengthString(b.size);  // what it holds before, maybe without an end
  memcpy(b.data, fill.data(), fill.size());
  return b;
}

// A text to read: its bytes, maybe without an end, and its true size; or
// a text with its end and the size 0.
struct Text {
  std::vector<char> bytes;
  size_t capacity;
  const char* data() const { return bytes.data(); }
};

Text make_text(FuzzedDataProvider& in) {
  std::string s = in.ConsumeRandomLengthString(kMaxText);
  Text t;
  t.bytes.assign(s.begin(), s.end());
  if (t.bytes.empty() || in.ConsumeBool()) {
    t.bytes.push_back('\0');
    t.capacity = in.ConsumeBool() ? 0 : t.bytes.size();
  } else {
    t.capacity = t.bytes.size();
  }
  return t;
}

std::string make_name(FuzzedDataProvider& in) {
  static const char* const known[] = {"a",       "b.txt", "sub/c",  "out/x",    "flink",
                                      "inner/d", "../e",  "/tmp/f", "sub/../g", ""};
  constexpr size_t n = sizeof known / sizeof *known;
  return in.ConsumeBool() ? known[in.ConsumeIntegralInRange<size_t>(0, n - 1)] : in.ConsumeRandomLengthString(24);
}

// Standard input for INPUT: lines taken from the input, counted so that no
// INPUT meets its end (which ends the run).
struct StandardInput {
  int lines_left = 0;
  bool made = false;
};

void make_stdin(FuzzedDataProvider& in, StandardInput& s) {
  std::string text = in.ConsumeRandomLengthString(4 * kMaxText);
  for (char c : text) s.lines_left += c == '\n';
  if (!text.empty() && text.back() != '\n') s.lines_left++;
  write_file(root + "/stdin", text);
  if (!freopen((root + "/stdin").c_str(), "r", stdin)) finding("cannot feed standard input");
  s.made = true;
}

void input_step(FuzzedDataProvider& in, StandardInput& s) {
  if (!s.made) make_stdin(in, s);
  if (s.lines_left == 0) return;
  s.lines_left--;
  int i;
  long l;
  fixed f;
  char c;
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: {
      Buffer b = make_buffer(in);
      int length = in.ConsumeIntegralInRange<int>(-1, static_cast<int>(b.size));
      if (b.capacity == 0 && in.ConsumeBool()) length = 1000;  // the runtime knows the array's size
      _krn_input_string(b.data, length, b.capacity, in.ConsumeBool() ? nullptr : "? ");
      break;
    }
    case 1: _krn_input_int(&i, nullptr); break;
    case 2: _krn_input_long(&l, nullptr); break;
    case 3: _krn_inputxy_fixed(1, 2, &f, nullptr); break;
    default: _krn_input_char(&c, -1, nullptr); break;
  }
}

void sprint_step(FuzzedDataProvider& in) {
  Buffer b = make_buffer(in);
  Text t = make_text(in);
  const char* s = t.capacity ? "text" : t.data();  // %s reads to the end
  int n = in.ConsumeIntegral<int>();
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: _krn_sprint(b.data, b.capacity, "%s", s); break;
    case 1: _krn_sprint(b.data, b.capacity, "%s%d%ld", s, n, static_cast<long>(n) * 3); break;
    case 2: _krn_sprint(b.data, b.capacity, "%*d|%-*.*s", n, n, n % 5000, n % 7, s); break;
    case 3: _krn_sprint(b.data, b.capacity, "%s", fixed_print(n, n % 40)); break;
    default: _krn_sprint(b.data, b.capacity, "%c%%%x%q", n, static_cast<unsigned>(n)); break;
  }
}

void string_step(FuzzedDataProvider& in, int kind) {
  Buffer b = make_buffer(in);
  Text t = make_text(in);
  int start = in.ConsumeIntegral<int>(), count = in.ConsumeIntegral<int>();
  switch (kind) {
    case 0: _krn_mid(b.data, b.capacity, t.data(), t.capacity, start, count); break;
    case 1: _krn_right(b.data, b.capacity, t.data(), t.capacity, count); break;
    case 2: _krn_strcpy(b.data, b.capacity, t.data(), t.capacity); break;
    case 3: (void)_krn_len(t.data(), t.capacity); break;
    default: {
      Buffer c = make_buffer(in);
      Text separators = make_text(in);
      if (separators.capacity != 0) separators.bytes.push_back('\0');  // a separator list has its end
      if (t.capacity != 0) t.bytes.push_back('\0');                    // and so has the text
      _krn_tokenize(t.data(), separators.data(), b.data, b.capacity, c.data, c.capacity,
                    static_cast<char*>(nullptr));
    }
  }
}

void parse_step(FuzzedDataProvider& in) {
  std::string s = in.ConsumeRandomLengthString(kMaxText);
  fixed v;
  (void)krn_parse_fixed_line(s.c_str(), &v);
  (void)fixed_from_string(s.c_str());
}

void file_step(FuzzedDataProvider& in, int kind) {
  int number = in.ConsumeIntegralInRange(-2, 33);
  long position = in.ConsumeIntegralInRange<long>(-1, 1 << 16);
  switch (kind) {
    case 0: _open(in.ConsumeIntegralInRange(-1, 4), make_name(in).c_str(), number); break;
    case 1: {
      Buffer b = make_buffer(in);
      long size = in.ConsumeIntegralInRange<long>(-1, static_cast<long>(b.size));
      _krn_put(number, position, b.data, size);
      break;
    }
    case 2: {
      Buffer b = make_buffer(in);
      long most = static_cast<long>(b.capacity ? b.size : 4 * kMaxText);  // a dynamic array: the runtime cuts
      long size = in.ConsumeIntegralInRange<long>(-1, most);
      size_t string_size = in.ConsumeBool() ? 0 : in.ConsumeBool() ? _KRN_CHAR_POINTER : b.size;
      _krn_get(number, position, b.data, size, string_size);
      break;
    }
    case 3: _close(number); break;
    case 4: _eof(number); break;
    case 5: File_exists(make_name(in).c_str()); break;
    case 6: File_remove(make_name(in).c_str()); break;
    case 7: {
      std::string from = make_name(in), to = make_name(in);
      File_rename(from.c_str(), to.c_str());
      break;
    }
    case 8: _findfile(make_name(in).c_str()); break;
    case 9: {
      Buffer b = make_buffer(in);
      _krn_nextfile(b.data, b.capacity);
      break;
    }
    case 10: {
      Buffer b = make_buffer(in);
      int first = in.ConsumeIntegralInRange(-1, 5), count = in.ConsumeIntegralInRange(-1, 5);
      _krn_filelist(first, count, b.data, b.capacity, 0);
      break;
    }
    default: {
      Buffer b = make_buffer(in);
      if (!memchr(b.data, '\0', b.size)) b.data[b.size - 1] = '\0';  // the file's text to write
      krn_file_write_line(number, b.data, strlen(b.data));
    }
  }
}

void device_step(FuzzedDataProvider& in) {
  Buffer b = make_buffer(in);
  if (in.ConsumeBool()) {
    char* answer = in.ConsumeBool() ? b.data : nullptr;
    _krn_dialog(2, "?", answer, b.capacity, in.ConsumeIntegralInRange<int>(-1, 200));
  } else {
    _krn_msg_send(1, 2, b.data, b.capacity, in.ConsumeIntegralInRange<int>(-1, 100000));
    _wait(0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (root.empty()) set_up();
  FuzzedDataProvider in(data, size);
  StandardInput standard_input;
  _init_krn();
  krn_signals_stop();  // libFuzzer's own handlers report a crash
  for (int step = 0; step < kMaxSteps && in.remaining_bytes() > 0; step++) {
    int kind = in.ConsumeIntegralInRange(0, 21);
    if (kind < 5)
      string_step(in, kind);
    else if (kind == 5)
      sprint_step(in);
    else if (kind == 6)
      input_step(in, standard_input);
    else if (kind == 7)
      parse_step(in);
    else if (kind < 20)
      file_step(in, kind - 8);
    else
      device_step(in);
  }
  _destroy_krn();
  clear_files();
  return 0;
}
