// Files: the folder they are confined to, file numbers and modes, PUT and
// GET (INT values whole), PRINT #, listings and the file-system calls.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support.h"
#include "files.h"
#include "fixed.h"

namespace fs = std::filesystem;

namespace rt_test {
namespace {

// Each test gets a files folder with a sub folder inside the test's own dir; file() builds paths
// into it, so the tests can check on disk what the runtime did or left alone.
class FilesTest : public RuntimeTest {
 protected:
  // The base set-up runs first. BAS2C_FILES is set here, before any test calls start(), so every
  // start sees the folder.
  void SetUp() override {
    RuntimeTest::SetUp();
    // The files folder is a folder inside the test's own, so that a name
    // that got out would land where the test can see it.
    set("BAS2C_FILES", (dir / "files").string());
    fs::create_directory(dir / "files");
    fs::create_directory(dir / "files" / "sub");
  }
  // For example, file("sub/e.txt") is dir/files/sub/e.txt.
  fs::path file(const std::string& name) { return dir / "files" / name; }
};

TEST_F(FilesTest, NamesThatLeaveTheFolderAreRefused) {
  start();
  // outside.txt sits one level above the files folder, where "../outside.txt" would reach it; the
  // test checks at the end that it still holds "secret".
  write_text(dir / "outside.txt", "secret");
  write_text(file("inside.txt"), "x");
  // "sub/.." and ".." resolve to the folder itself or its parent, and "sub//../.." shows that a
  // doubled slash does not hide the climb.
  const char* refused[] = {"../outside.txt", "sub/../../outside.txt", "/etc/passwd", "", "..", "sub/..", "../",
                           "sub//../../outside.txt"};
  for (const char* name : refused) {
    for (int mode : {FILE_READ, FILE_WRITE, FILE_APPEND, FILE_ARCHIVE}) {
      error = 0;
      EXPECT_EQ(_open(mode, name, 1), KRN_ERROR) << name;
      EXPECT_EQ(error, ERR_BAD_NAME) << name;
    }
    error = 0;
    // File_exists answers 0 for a bad name, as it does for a missing file, so only error tells the
    // two cases apart.
    EXPECT_EQ(File_exists(name), 0) << name;
    EXPECT_EQ(error, ERR_BAD_NAME) << name;
    EXPECT_EQ(File_remove(name), KRN_ERROR) << name;
    // Rename is refused whether the bad name is the source or the target.
    EXPECT_EQ(File_rename("inside.txt", name), KRN_ERROR) << name;
    EXPECT_EQ(File_rename(name, "taken.txt"), KRN_ERROR) << name;
    EXPECT_EQ(_load(name), KRN_ERROR) << name;
    EXPECT_EQ(error, ERR_BAD_NAME) << name;
  }
  EXPECT_EQ(read_text(dir / "outside.txt"), "secret");
  EXPECT_TRUE(fs::exists(file("inside.txt")));
  EXPECT_FALSE(fs::exists(file("taken.txt")));
  EXPECT_EQ(_open(FILE_READ, static_cast<const char*>(nullptr), 1), KRN_ERROR);

  // "..d" is an ordinary name that starts with dots, and "./" or "sub/./" stays inside the folder.
  const char* allowed[] = {"a.txt", "sub/b.txt", "./c.txt", "..d", "sub/./e.txt"};
  for (const char* name : allowed) {
    // File number 1 is reused for each name. After the refusals above left error at ERR_BAD_NAME,
    // the check below shows that a successful open sets it back to ERR_NONE.
    EXPECT_EQ(_open(FILE_WRITE, name, 1), 0) << name;
    EXPECT_EQ(error, ERR_NONE) << name;
    EXPECT_EQ(File_exists(name), 1) << name;
  }
  EXPECT_TRUE(fs::exists(file("sub/e.txt")));
}

// A name that is, or passes through, a symbolic link is refused by every
// file call, whether the link leads out of the folder or stays in it, and
// a listing shows no link; both with openat2 and one component at a time.
TEST_F(FilesTest, SymbolicLinksAreNotFollowed) {
  fs::create_directory(dir / "outside");
  write_text(dir / "outside" / "secret.txt", "secret");
  write_text(file("sub/kept.txt"), "kept");
  // Four links: a folder link out, a file link out, a link to a file not yet made, and a relative
  // folder link to sub that stays inside.
  fs::create_directory_symlink(dir / "outside", file("out"));              // passes through
  fs::create_symlink(dir / "outside" / "secret.txt", file("secret.txt"));  // is a link
  fs::create_symlink(dir / "outside" / "new.txt", file("dangling.txt"));   // to nothing yet
  fs::create_directory_symlink("sub", file("inner"));                      // stays inside
  const char* linked[] = {"out/secret.txt", "out/new.txt", "secret.txt", "dangling.txt", "inner/kept.txt", "inner"};
  // The same checks run twice. krn_openat2_missing 0 takes the openat2 path, and 1 makes the
  // runtime walk the name one component at a time. The runtime restarts on each pass.
  for (int missing : {0, 1}) {
    krn_openat2_missing = missing;
    start();
    write_text(file("mine.txt"), "mine");
    for (const char* name : linked) {
      std::string what = std::string(name) + (missing ? " (components)" : " (openat2)");
      for (int mode : {FILE_READ, FILE_WRITE, FILE_APPEND, FILE_ARCHIVE}) {
        error = 0;
        EXPECT_EQ(_open(mode, name, 1), KRN_ERROR) << what << " mode " << mode;
        EXPECT_EQ(error, ERR_BAD_NAME) << what << " mode " << mode;
      }
      error = 0;
      EXPECT_EQ(File_exists(name), 0) << what;
      EXPECT_EQ(error, ERR_BAD_NAME) << what;
      EXPECT_EQ(File_remove(name), KRN_ERROR) << what;
      EXPECT_EQ(error, ERR_BAD_NAME) << what;
      EXPECT_EQ(File_rename(name, "taken.txt"), KRN_ERROR) << what;
      EXPECT_EQ(error, ERR_BAD_NAME) << what;
      // Renaming a plain file onto a link's name is refused too, so dangling.txt cannot be used to
      // make new.txt outside.
      EXPECT_EQ(File_rename("mine.txt", name), KRN_ERROR) << what;
      EXPECT_EQ(error, ERR_BAD_NAME) << what;
    }
    // The folder holds mine.txt, sub and four links. Only mine.txt counts, because links and
    // folders are left out of the listing.
    EXPECT_EQ(_findfile("*"), 1);  // mine.txt: no link, no folder
    char name[16];
    EXPECT_EQ(_krn_nextfile(name, sizeof name), 1);
    EXPECT_STREQ(name, "mine.txt");
    EXPECT_EQ(_open(FILE_WRITE, "sub/own.txt", 2), 0);  // no link on the way: as always
    // The "./" target stays inside. moved.txt is then removed, so the second pass sees the same
    // listing.
    EXPECT_EQ(File_rename("sub/own.txt", "./moved.txt"), 0);
    EXPECT_EQ(File_remove("moved.txt"), 0);
  }
  krn_openat2_missing = 0;
  EXPECT_EQ(read_text(dir / "outside" / "secret.txt"), "secret");
  // No write went through the dangling link to make its target.
  EXPECT_FALSE(fs::exists(dir / "outside" / "new.txt"));
  EXPECT_EQ(read_text(file("sub/kept.txt")), "kept");
  EXPECT_EQ(read_text(file("mine.txt")), "mine");
  EXPECT_TRUE(fs::is_symlink(file("secret.txt")));
  EXPECT_FALSE(fs::exists(file("taken.txt")));
}

TEST_F(FilesTest, NumbersModesAndMissingFiles) {
  start();
  struct Case {
    const char* what;
    int result, err;
  };
  char buf[4];
  // The cases run in order and some rely on earlier ones. "open for reading" needs the w.txt made
  // just before it, and the last case needs close(-1). Number 32 is refused while 0 and 31 open,
  // so valid numbers reach from 0 to 31. Close 99 or 32 gives ERR_FILE_NUMBER where close 5 gives
  // ERR_NOT_OPEN, so the number is checked before the open state. _eof of an unopened number
  // returns 1.
  const std::vector<std::pair<Case, std::function<int()>>> cases = {
      {{"number 32", KRN_ERROR, ERR_FILE_NUMBER}, [] { return _open(FILE_WRITE, "a", 32); }},
      {{"number -1", KRN_ERROR, ERR_FILE_NUMBER}, [] { return _open(FILE_WRITE, "a", -1); }},
      {{"mode 4", KRN_ERROR, ERR_ARGUMENT}, [] { return _open(4, "a", 1); }},
      {{"read a missing file", KRN_ERROR, ERR_NOT_FOUND}, [] { return _open(FILE_READ, "missing", 1); }},
      {{"open a folder", KRN_ERROR, ERR_IO}, [] { return _open(FILE_READ, "sub", 1); }},
      {{"close what is not open", KRN_ERROR, ERR_NOT_OPEN}, [] { return _close(5); }},
      {{"close number 99", KRN_ERROR, ERR_FILE_NUMBER}, [] { return _close(99); }},
      {{"close number 32", KRN_ERROR, ERR_FILE_NUMBER}, [] { return _close(32); }},
      {{"get from number 32", KRN_ERROR, ERR_FILE_NUMBER}, [&] { return _krn_get(32, -1, buf, 4, 0); }},
      {{"put to what is not open", KRN_ERROR, ERR_NOT_OPEN}, [&] { return _krn_put(3, -1, buf, 4); }},
      {{"get from number -7", KRN_ERROR, ERR_FILE_NUMBER}, [&] { return _krn_get(-7, -1, buf, 4, 0); }},
      {{"eof of what is not open", 1, ERR_NOT_OPEN}, [] { return _eof(6); }},
      {{"print # to what is not open", KRN_ERROR, ERR_NOT_OPEN}, [] { return krn_file_write_line(2, "x", 1); }},
      {{"open for writing", 0, ERR_NONE}, [] { return _open(FILE_WRITE, "w.txt", 0); }},
      {{"open for reading", 0, ERR_NONE}, [] { return _open(FILE_READ, "w.txt", 31); }},
      {{"put to a file open for reading", KRN_ERROR, ERR_MODE}, [&] { return _krn_put(31, -1, buf, 4); }},
      {{"print # to a file open for reading", KRN_ERROR, ERR_MODE}, [] { return krn_file_write_line(31, "x", 1); }},
      {{"close all", 0, ERR_NONE}, [] { return _close(-1); }},
      {{"closed by close all", KRN_ERROR, ERR_NOT_OPEN}, [] { return _close(0); }},
  };
  for (const auto& [c, op] : cases) {
    // error is cleared each time, so the check sees only that case's own error.
    error = 0;
    EXPECT_EQ(op(), c.result) << c.what;
    EXPECT_EQ(error, c.err) << c.what;
  }
}

TEST_F(FilesTest, IntsGoToFilesWholeThroughTheTranslatorsSizes) {
  start();
  ASSERT_EQ(_open(FILE_ARCHIVE, "ints.dat", 1), 0);
  EXPECT_EQ(put_get_int(1, 123456), 123456);  // more than 16 bits
  EXPECT_EQ(put_get_int(1, -70000), -70000);
  const int in[5] = {1, -2, 100000, -100000, 7};
  int out[5] = {0};
  put_get_int_array(1, in, out);
  EXPECT_EQ(std::vector<int>(out, out + 5), std::vector<int>(in, in + 5));
  // Five ints and nothing past them: each value is stored whole in sizeof(int) bytes.
  EXPECT_EQ(fs::file_size(file("ints.dat")), 5 * sizeof(int));
}

TEST_F(FilesTest, PutGetPositionsAndTheEnd) {
  start();
  ASSERT_EQ(_open(FILE_ARCHIVE, "data", 2), 0);
  // A position of -1 means the current one, which is 7 after "abc" at 4..6. So "de" fills 7..8 and
  // the file is 9 bytes.
  EXPECT_EQ(_krn_put(2, 4, "abc", 3), 3);  // at 4: the bytes before are zero
  EXPECT_EQ(_krn_put(2, -1, "de", 2), 2);  // on from there
  EXPECT_EQ(read_text(file("data")), std::string("\0\0\0\0abcde", 9));
  char buf[8];
  memset(buf, 'x', sizeof buf);
  // From 6 only positions 6..8 exist, so 3 is returned and the other 5 bytes of buf are zeroed.
  // The position ends at the end, so _eof gives 1.
  EXPECT_EQ(_krn_get(2, 6, buf, 8, 0), 3);  // "cde", then zeros past the end
  EXPECT_EQ(std::string(buf, 8), std::string("cde\0\0\0\0\0", 8));
  EXPECT_EQ(_eof(2), 1);
  // A null buffer with length -1 only moves the position to 0, which clears the end.
  EXPECT_EQ(_krn_get(2, 0, nullptr, -1, 0), 0);  // a position alone
  EXPECT_EQ(_eof(2), 0);
  EXPECT_EQ(_krn_get(2, -1, buf, 2, 0), 2);
  EXPECT_EQ(std::string(buf, 2), std::string("\0\0", 2));
  // A length of -1 means no data: nothing is read from the pointer and 0 is returned. A negative
  // length on GET returns 0 as well.
  EXPECT_EQ(_krn_put(2, -1, reinterpret_cast<const void*>(-1), -1), 0);  // PUT 2, n with no data
  EXPECT_EQ(_krn_get(2, -1, buf, -5, 0), 0);
}

TEST_F(FilesTest, PrintNumberWritesLinesAndAppendKeepsWhatWasThere) {
  start();
  ASSERT_EQ(_open(FILE_WRITE, "log.txt", 1), 0);
  _printno(1, "%s%d", "ab", 5);
  // 98304 is 1.5 in units of 1/65536, printed with 2 decimals as "1.50". The check after it shows
  // that no fixed text is left waiting once the print has used it.
  _printno(1, "%s", fixed_print(98304, 2));
  EXPECT_EQ(krn_fixed_texts_waiting(), 0u);
  ASSERT_EQ(_open(FILE_APPEND, "log.txt", 1), 0);  // the same number: closed and opened again
  _printno(1, "more");
  // In append mode the byte goes to the end whatever position is given, just after "more\n".
  EXPECT_EQ(_krn_put(1, 0, "!", 1), 1);  // appended wherever the position is
  _close(1);
  EXPECT_EQ(read_text(file("log.txt")), "ab5\n1.50\nmore\n!");
  ASSERT_EQ(_open(FILE_WRITE, "log.txt", 1), 0);  // emptied
  EXPECT_EQ(fs::file_size(file("log.txt")), 0u);
  ASSERT_EQ(_open(FILE_ARCHIVE, "new.dat", 1), 0);  // made when missing
  EXPECT_TRUE(fs::exists(file("new.dat")));
}

TEST_F(FilesTest, ListingsAreSortedAndMatchThePattern) {
  for (const char* name : {"b.dat", "a.dat", "c.txt", ".hidden.dat", "abcdef.dat"}) write_text(file(name), "");
  fs::create_directory(file("folder.dat"));
  start();
  // hidden.dat is skipped for its leading dot and folder.dat because it is a folder, which leaves
  // three files in sorted order.
  EXPECT_EQ(_findfile("*.dat"), 3);
  char name[32];
  std::vector<std::string> seen;
  while (_krn_nextfile(name, sizeof name)) seen.push_back(name);
  EXPECT_EQ(seen, (std::vector<std::string>{"a.dat", "abcdef.dat", "b.dat"}));
  // Once the list is used up, _krn_nextfile returns 0 and leaves an empty name.
  EXPECT_STREQ(name, "");
  // "?" matches exactly one character, so abcdef.dat is left out.
  EXPECT_EQ(_findfile("?.*"), 3);  // a.dat b.dat c.txt
  // An empty pattern matches a.dat, abcdef.dat, b.dat and c.txt.
  EXPECT_EQ(_findfile(""), 4);     // every file but the hidden one
  char small[4];
  EXPECT_EQ(nextfile_into_small(small), 1);
  EXPECT_STREQ(small, "a.d");  // the array's size less one
  // A pattern with a folder part is refused as a bad name.
  EXPECT_EQ(_findfile("sub/*"), KRN_ERROR);
  EXPECT_EQ(error, ERR_BAD_NAME);
  EXPECT_EQ(_findfile("*.none"), 0);
  EXPECT_EQ(_krn_nextfile(name, sizeof name), 0);
}

TEST_F(FilesTest, FilelistChoosesAFileLikeAMenu) {
  for (const char* name : {"c", "a", "b", "d"}) write_text(file(name), "");
  struct Case {
    const char* keys;
    int first, count, result;
    const char* name;
  };
  const Case cases[] = {
      {"{DOWN}\\n", 0, 0, 2, "b"},
      {"\\n", 1, 2, 1, "b"},
      {"{UP}\\n", 1, 2, 2, "c"},   // the choice is b and c
      {"\\e", 0, 0, 0, "-"},
      {"\\n", 4, 1, 0, "-"},       // nothing from 4 on: no keys read
      {"\\n", -1, 1, 0, "-"},
  };
  for (const Case& c : cases) {
    set("BAS2C_KEYS", c.keys);
    start();
    // name starts as "-", so an unchanged "-" shows that nothing was written.
    char name[8] = "-";
    // The result is the place within the range offered, counted from 1. With first 1 and count 2
    // the range is b and c, so Enter gives 1 and b, and UP wraps to 2 and c. With first 0 and
    // count 0, DOWN from a reaches b.
    EXPECT_EQ(_krn_filelist(c.first, c.count, name, sizeof name, 0), c.result) << c.keys << " " << c.first;
    EXPECT_STREQ(name, c.name) << c.keys << " " << c.first;
  }
}

TEST_F(FilesTest, ExistsRemoveRenameAndLoad) {
  start();
  write_text(file("old.dat"), "x");
  EXPECT_EQ(File_exists("old.dat"), 1);
  EXPECT_EQ(File_rename("old.dat", "new.dat"), 0);
  EXPECT_EQ(File_exists("old.dat"), 0);
  // A missing file makes File_exists give 0 with no error, unlike a bad name.
  EXPECT_EQ(error, ERR_NONE);
  EXPECT_EQ(File_rename("old.dat", "x.dat"), KRN_ERROR);
  EXPECT_EQ(error, ERR_NOT_FOUND);
  EXPECT_EQ(File_remove("new.dat"), 0);
  EXPECT_FALSE(fs::exists(file("new.dat")));
  EXPECT_EQ(File_remove("new.dat"), KRN_ERROR);
  EXPECT_EQ(error, ERR_NOT_FOUND);
  // A name that passes the folder check still fails, with ERR_UNSUPPORTED rather than
  // ERR_BAD_NAME.
  EXPECT_EQ(_load("game"), KRN_ERROR);
  EXPECT_EQ(error, ERR_UNSUPPORTED);
}

}  // namespace
}  // namespace rt_test
