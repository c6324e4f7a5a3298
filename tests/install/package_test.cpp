// The Debian package: built with cpack from this build, unpacked into a
// temporary root, its bas2c and bas2c-run run its own copy of the example
// there, its language server answers, it holds the reference and every
// example, and its manual pages are found and well formed.
#include <gtest/gtest.h>

#include <string>

#include "support/shell.h"

namespace fs = std::filesystem;
using test_support::quoted;
using test_support::run;

namespace {

// The source tree and the build tree come in as macros; examples and manual pages are read from
// the source tree, and CPackConfig.cmake from the build tree.
const fs::path source = BAS2C_SOURCE_DIR;
const fs::path build = BAS2C_BUILD_DIR;

// The package is built and unpacked once for the whole suite, and every test reads the same dir_
// and deb_.
class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = test_support::make_temp_dir("bas2c-package");
    // cpack builds only the DEB generator from this build's configuration and writes the package
    // into dir_, which is also where the command runs.
    test_support::Ran r = run(quoted(BAS2C_CPACK) + " -G DEB --config " + quoted((build / "CPackConfig.cmake").string()) +
                               " -B " + quoted(dir_.string()),
                           dir_);
    // A failed ASSERT here only returns from SetUpTestSuite; while deb_ is still empty, each test
    // below skips itself instead of failing on missing files.
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Any file whose extension is .deb is taken; if there are several, the last one the listing
    // yields is kept.
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().extension() == ".deb") deb_ = e.path();
    ASSERT_FALSE(deb_.empty()) << "no .deb in " << dir_;
    // dpkg-deb -x unpacks the files without installing them; the relative "root" lands in dir_
    // because the command runs there.
    r = run("dpkg-deb -x " + quoted(deb_.string()) + " root", dir_);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  // Removes the package and the unpacked tree together once every test of the suite has run.
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  // The package's files sit under usr, so the tests name them relative to this folder, such as
  // bin/bas2c.
  static fs::path root() { return dir_ / "root" / "usr"; }

  // Static, so SetUpTestSuite can fill them and every test instance sees them.
  static fs::path dir_;
  static fs::path deb_;
};

fs::path Package::dir_;
fs::path Package::deb_;

TEST_F(Package, HoldsTheProgramsTheRuntimeTheManualAndTheEditorFiles) {
  if (deb_.empty()) GTEST_SKIP() << "no package";
  // is_regular_file is false both for a missing path and for a folder, so each name must be an
  // actual file.
  for (const char* file : {"bin/bas2c", "bin/bas2c-run", "bin/bas2c-lsp", "lib/libbas2c_runtime.so",
                           "lib/libbas2c_runtime_check.so", "lib/bas2c_gdb.py", "include/krnuser.h",
                           "share/man/man1/bas2c.1", "share/man/man1/bas2c-run.1", "share/man/man1/bas2c-lsp.1",
                           "share/vim/vimfiles/syntax/bas2c.vim", "share/vim/vimfiles/ftdetect/bas2c.vim",
                           "share/bas2c/vscode/package.json", "share/bas2c/vscode/syntaxes/bas2c.tmLanguage.json",
                           "share/bas2c/vscode/extension.js", "share/bas2c/vscode/language-configuration.json",
                           "share/doc/bas2c/LICENSE", "share/doc/bas2c/README.md",
                           "share/doc/bas2c/language.md"})
    EXPECT_TRUE(fs::is_regular_file(root() / file)) << file;
  // dpkg-deb -f prints the value of the named control field and a newline; the comparison is
  // exact, so the order and the "gcc | c-compiler" alternative both count.
  test_support::Ran r = run("dpkg-deb -f " + quoted(deb_.string()) + " Depends", dir_);
  EXPECT_EQ(r.out,
            "tcc, gcc | c-compiler, libc6-dev, libpng16-16, libfreetype6, fonts-dejavu-core, libsdl2-2.0-0, libgif7\n");
  r = run("dpkg-deb -f " + quoted(deb_.string()) + " Recommends", dir_);
  EXPECT_EQ(r.out, "gdb\n");
}

// Every example program, with the inputs and outputs of its test.
TEST_F(Package, HoldsTheExamples) {
  if (deb_.empty()) GTEST_SKIP() << "no package";
  const fs::path installed = root() / "share" / "doc" / "bas2c" / "examples";
  int count = 0;
  // Neither folder is scanned recursively; files in examples/tests map to examples/tests under the
  // installed folder.
  for (const fs::path& folder : {source / "examples", source / "examples" / "tests"}) {
    for (const auto& e : fs::directory_iterator(folder)) {
      if (!e.is_regular_file()) continue;
      // For example, source/examples/tests/a.in becomes installed/tests/a.in.
      const fs::path file = installed / fs::relative(e.path(), source / "examples");
      EXPECT_TRUE(fs::is_regular_file(file)) << file;
      EXPECT_EQ(test_support::read_text(file), test_support::read_text(e.path())) << file;
      count++;
    }
  }
  // At least seven files must have been compared, so an empty or nearly empty examples folder
  // cannot pass.
  EXPECT_GT(count, 6);
}

TEST_F(Package, ItsProgramsRunTheExample) {
  if (deb_.empty()) GTEST_SKIP() << "no package";
  // bas2c writes hello.c into this folder, because its output name is relative.
  fs::path work = test_support::make_temp_dir("bas2c-example");
  const std::string example = quoted((root() / "share" / "doc" / "bas2c" / "examples" / "hello.bas").string());
  test_support::Ran r = run(quoted((root() / "bin" / "bas2c").string()) + " " + example + " hello.c", work);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The translation must include krnuser.h, the header the package installs under include.
  EXPECT_NE(test_support::read_text(work / "hello.c").find("#include \"krnuser.h\""), std::string::npos);
  // The example asks for a name, waits for one key, and reads back the
  // score it appended to scores.txt (in the --files folder).
  r = run(quoted((root() / "bin" / "bas2c-run").string()) + " " + example + " --keys ' ' --files .", work, "Ada\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Your name? Ada\nHello, Ada\nScore: 101 speed: 151.50\nBest: Ada (3)\n");
  fs::remove_all(work);
}

// Its language server answers an editor: initialize, then shutdown and exit.
TEST_F(Package, ItsLanguageServerAnswers) {
  if (deb_.empty()) GTEST_SKIP() << "no package";
  // Frames a body as the language server protocol expects: a header that counts the body's bytes,
  // then a blank line, e.g. a 44-byte body gets "Content-Length: 44\r\n\r\n".
  auto message = [](const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; };
  // All three messages go in on standard input at once; exit has no id because it is a
  // notification and expects no reply.
  std::string input = message(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})") +
                      message(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
                      message(R"({"jsonrpc":"2.0","method":"exit"})");
  test_support::Ran r = run(quoted((root() / "bin" / "bas2c-lsp").string()), dir_, input);
  EXPECT_EQ(r.status, 0) << r.err;
  // Only substrings are searched, so other fields and whitespace in the replies do not matter.
  EXPECT_NE(r.out.find(R"("name":"bas2c-lsp")"), std::string::npos) << r.out;
  // This exact text requires the keys of the shutdown reply to be written in the order id,
  // jsonrpc, result.
  EXPECT_NE(r.out.find(R"({"id":2,"jsonrpc":"2.0","result":null})"), std::string::npos) << r.out;
}

TEST_F(Package, ManShowsItsPages) {
  if (deb_.empty()) GTEST_SKIP() << "no package";
  for (const char* page : {"bas2c", "bas2c-run", "bas2c-lsp"}) {
    // MANPATH restricts man to the unpacked pages, MANWIDTH fixes the line width, and -P cat
    // prints without a pager.
    test_support::Ran r =
        run("MANPATH=" + quoted((root() / "share" / "man").string()) + " MANWIDTH=80 man -P cat " + page, dir_);
    EXPECT_EQ(r.status, 0) << r.err;
    // The rendered NAME section starts with the page's name and " - ".
    EXPECT_NE(r.out.find(std::string(page) + " - "), std::string::npos) << r.out;
  }
}

// The pages' roff, checked with every warning on.
TEST(ManualPages, AreWellFormed) {
  fs::path dir = test_support::make_temp_dir("bas2c-man");
  for (const char* page : {"bas2c.1", "bas2c-run.1", "bas2c-lsp.1"}) {
    // -ww turns on all warnings and -z discards the output, so any warning shows up only on
    // standard error, which must stay empty.
    test_support::Ran r = run("groff -ww -z -man -Tutf8 " + quoted((source / "man" / page).string()), dir);
    EXPECT_EQ(r.status, 0) << page;
    EXPECT_EQ(r.err, "") << page;
  }
  fs::remove_all(dir);
}

}  // namespace
