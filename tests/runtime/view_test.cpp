// Seeing a run through bas2c-run: record and replay (bit for bit, ten
// times; a changed key found at its frame), the frames folder and the
// animated GIF (read back with giflib), the screen a crash leaves, and the
// live window under an X server of the test's own (Xvfb), played with
// xdotool and photographed with xwd.
#include <gif_lib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "support.h"
#include "png_file.h"
#include "x_close.h"

namespace fs = std::filesystem;
using test_support::quoted;

namespace rt_test {
namespace {

const fs::path examples = fs::path(BAS2C_SOURCE_DIR) / "examples";

// The grey levels of the colours WHITE, LTGREY, DKGREY and BLACK.
constexpr int kGrey[4] = {255, 170, 85, 0};

// The lines of a text that start with `word`.
std::vector<std::string> lines_of(const std::string& text, const std::string& word) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(word, 0) == 0) found.push_back(line);
  return found;
}

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = make_temp_dir();
    clear_options();
    fs::create_directory(dir / "files");
  }
  void TearDown() override { fs::remove_all(dir); }
  // bas2c-run with these arguments in the test's folder, with its own
  // TMPDIR, so that every replay's files folder can be seen to go.
  test_support::Ran run(const std::vector<std::string>& args, const std::string& input = "") {
    fs::create_directories(dir / "tmp");
    std::string command = "TMPDIR=" + quoted((dir / "tmp").string()) + " " + quoted(BAS2C_RUN);
    for (const std::string& a : args) command += " " + quoted(a);
    return test_support::run(command, dir, input);
  }
  fs::path dir;
};

// ---------------------------------------------------------------- record and replay

// A run to record: the program, its input and its options.
struct Recorded {
  const char* what;
  fs::path program;
  std::string input;
  std::vector<std::string> options;
};

// hello.bas reads a line and a key, writes a file and draws; game.bas
// plays with a key script and reads and writes its best score.
const Recorded kRecorded[] = {
    {"the example", examples / "hello.bas", "Ada\n", {"--keys", " "}},
    {"the game", examples / "game.bas", "", {"--keys-file", (examples / "tests" / "game.keys").string()}},
};

TEST_F(ViewTest, AReplayGivesTheRecordedRunBitForBit) {
  for (const Recorded& c : kRecorded) {
    std::vector<std::string> args = {c.program.string(), "--files", "files", "--record", "run.rec"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    test_support::Ran recorded = run(args, c.input);
    ASSERT_EQ(recorded.status, 0) << c.what << "\n" << recorded.err;
    const std::string recording = read_text(dir / "run.rec");
    ASSERT_EQ(recording.rfind("bas2c recording 1\nscreen 160x100\nseed ", 0), 0u) << recording;
    const std::vector<std::string> frames = lines_of(recording, "frame ");
    ASSERT_FALSE(frames.empty()) << c.what;
    for (int i = 0; i < 10; i++) {
      // The files folder now holds what the recorded run wrote; the replay
      // reads the files as they were when it was recorded.
      test_support::Ran replayed = run({c.program.string(), "--replay", "run.rec", "--verify", "--record", "again.rec"});
      EXPECT_EQ(replayed.status, 0) << c.what << "\n" << replayed.err;
      EXPECT_EQ(replayed.out, recorded.out) << c.what;
      EXPECT_EQ(replayed.err, "bas2c runtime: the replay gave the " + std::to_string(frames.size()) +
                                  " frames of the recording\n")
          << c.what;
      EXPECT_EQ(lines_of(read_text(dir / "again.rec"), "frame "), frames) << c.what << ", replay " << i;
    }
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << c.what;
  }
}

// game.keys: a space to start, then a key a frame: RIGHT RIGHT, UP three
// times, none, RIGHT five times, DOWN six times, Esc. Every key is read at
// a key check of its own: the space at check 0 by GETKEY, which takes half
// a second of virtual time, then one check a frame 50 ms apart. The frames:
// the title, 16 frames of play (the frame after {NONE} is the one before
// it), and the screen with the score at the end, at 500 + 17 * 50 ms.
TEST_F(ViewTest, TheRecordingOfTheGameHoldsItsKeysAndFrames) {
  test_support::Ran r = run({(examples / "game.bas").string(), "--files", "files", "--keys-file",
                             (examples / "tests" / "game.keys").string(), "--seed", "7", "--record", "game.rec"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string rec = read_text(dir / "game.rec");
  EXPECT_EQ(rec.rfind("bas2c recording 1\nscreen 160x100\nseed 7\nfile \"game.best\" none\n", 0), 0u) << rec;
  const std::vector<std::string> keys = lines_of(rec, "key ");
  ASSERT_EQ(keys.size(), 18u) << rec;
  EXPECT_EQ(keys[0], "key 0 0 32");
  EXPECT_EQ(keys[1], "key 1 500 258");
  EXPECT_EQ(keys[3], "key 3 600 257");
  EXPECT_EQ(keys[5], "key 5 700 257");
  EXPECT_EQ(keys[6], "key 7 800 258");  // check 6 was {NONE}
  EXPECT_EQ(keys[17], "key 18 1350 27");
  const std::vector<std::string> frames = lines_of(rec, "frame ");
  ASSERT_EQ(frames.size(), 18u);
  EXPECT_EQ(frames[0].rfind("frame 1 0 ", 0), 0u);
  EXPECT_EQ(frames[1].rfind("frame 2 500 ", 0), 0u);
  EXPECT_EQ(frames[6].rfind("frame 7 800 ", 0), 0u);
  EXPECT_EQ(frames[17].rfind("frame 18 1350 ", 0), 0u);
  EXPECT_EQ(lines_of(rec, "end "), std::vector<std::string>{"end 18"});
  // The game wrote its best score; the recording holds the file as it was.
  EXPECT_TRUE(fs::exists(dir / "files" / "game.best"));
}

// The first UP (key check 3, the game's third frame of play, at 600 ms)
// made LEFT: the square goes elsewhere, so frame 4 differs.
TEST_F(ViewTest, AChangedKeyIsFoundAtTheFrameItChanges) {
  const std::string game = (examples / "game.bas").string();
  ASSERT_EQ(run({game, "--files", "files", "--keys-file", (examples / "tests" / "game.keys").string(), "--record",
                 "game.rec"})
                .status,
            0);
  std::string rec = read_text(dir / "game.rec");
  const size_t at = rec.find("\nkey 3 600 257\n");
  ASSERT_NE(at, std::string::npos) << rec;
  rec.replace(at, 15, "\nkey 3 600 256\n");
  write_text(dir / "changed.rec", rec);
  test_support::Ran r = run({game, "--replay", "changed.rec", "--verify"});
  EXPECT_EQ(r.status, 4) << r.err;
  // Both runs had caught the first dot (RIGHT RIGHT), so the last drawing
  // call of frame 4 is the bar of the score, line 51 of the game.
  EXPECT_EQ(r.err, "bas2c runtime: the replay differs from the recording at frame 4 (600 ms): the last drawing call "
                   "before it is at game.bas:51 (in the recording: game.bas:51)\n");
  // Without --verify the replay plays the changed game to its end.
  EXPECT_EQ(run({game, "--replay", "changed.rec"}).status, 0);
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

TEST_F(ViewTest, ARecordingIsReadWhole) {
  const std::string game = (examples / "game.bas").string();
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"another format", "bas2c recording 2\n", "is not a recording of bas2c-run"},
      {"an unknown line", "bas2c recording 1\nscreen 160x100\nsound 3\n", "line 3 is not one of its lines"},
      {"frames out of order", "bas2c recording 1\nframe 2 0 00 \"a\"\n", "line 2 is not one of its lines"},
      {"a file outside the folder", "bas2c recording 1\nfile \"../x\" 1 41\n", "line 2 is not one of its lines"},
      {"a file of the wrong size", "bas2c recording 1\nfile \"x\" 2 41\n", "line 2 is not one of its lines"},
  };
  for (const Case& c : cases) {
    write_text(dir / "bad.rec", c.text);
    test_support::Ran r = run({game, "--replay", "bad.rec"});
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
  }
}

// ---------------------------------------------------------------- captures

// A frame of the GIF: its colour indices and its delay in hundredths.
struct GifFrame {
  std::vector<int> pixels;  // row by row
  int delay = -1;
};

std::vector<GifFrame> read_gif(const fs::path& path, int& width, int& height) {
  std::vector<GifFrame> frames;
  int error_code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error_code);
  if (!gif || DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "cannot read " << path << ": " << GifErrorString(gif ? gif->Error : error_code);
    if (gif) DGifCloseFile(gif, &error_code);
    return frames;
  }
  width = gif->SWidth;
  height = gif->SHeight;
  EXPECT_EQ(gif->SColorMap->ColorCount, 4);
  for (int i = 0; i < 4 && i < gif->SColorMap->ColorCount; i++) EXPECT_EQ(gif->SColorMap->Colors[i].Red, kGrey[i]);
  for (int i = 0; i < gif->ImageCount; i++) {
    GifFrame f;
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) f.delay = control.DelayTime;
    const SavedImage& image = gif->SavedImages[i];
    EXPECT_EQ(image.ImageDesc.Width, width);
    EXPECT_EQ(image.ImageDesc.Height, height);
    f.pixels.assign(image.RasterBits, image.RasterBits + width * height);
    frames.push_back(f);
  }
  DGifCloseFile(gif, &error_code);
  return frames;
}

// A PNG of the screen as colours 0 to 3, row by row.
std::vector<int> png_colours(const fs::path& path) {
  Image image = read_png(path);
  std::vector<int> colours;
  for (const auto& row : image.grey)
    for (int g : row) colours.push_back(3 - g / 85);
  return colours;
}

// The game's frames (see the recording's test): their delays follow the
// virtual clock, the title's half a second (GETKEY), 50 ms a frame of play
// and 100 ms for the frame that {NONE} kept, and a second for the last.
TEST_F(ViewTest, TheFramesAndTheAnimationShowEachFrameOnce) {
  test_support::Ran r = run({(examples / "game.bas").string(), "--files", "files", "--keys-file",
                             (examples / "tests" / "game.keys").string(), "--frames", "frames", "--record-video",
                             "game.gif", "--screen", "screen.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  int width = 0, height = 0;
  std::vector<GifFrame> gif = read_gif(dir / "game.gif", width, height);
  EXPECT_EQ(width, 160);
  EXPECT_EQ(height, 100);
  std::vector<int> delays;
  for (const GifFrame& f : gif) delays.push_back(f.delay);
  EXPECT_EQ(delays, (std::vector<int>{50, 5, 5, 5, 5, 10, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 100}));
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir / "frames")) files += e.path().extension() == ".png";
  EXPECT_EQ(files, gif.size());
  for (size_t i = 0; i < gif.size(); i++) {
    char name[32];
    snprintf(name, sizeof name, "frame-%06zu.png", i + 1);
    EXPECT_EQ(png_colours(dir / "frames" / name), gif[i].pixels) << name;
  }
  EXPECT_EQ(png_colours(dir / "screen.png"), png_colours(dir / "frames" / "frame-000018.png"));
}

// The screen file of a crash is the last frame: the square drawn before
// the WAIT, not the one drawn after it. Under the sanitizers, which report
// the faults themselves, the screen is written all the same.
TEST_F(ViewTest, ACrashLeavesTheLastFrameInTheScreenFile) {
  const std::string drawing = "RECTFILL 0, 0, 9, 9\nWAIT 10\nRECTFILL 20, 20, 29, 29\n";
  struct Case {
    const char* what;
    std::string crash;
    int signal;
    bool sanitizer_reports;
  };
  const Case cases[] = {
      {"abort", "INLINE abort();\n", SIGABRT, false},
      {"invalid memory access", "INLINE *(volatile int *)16 = 1;\n", SIGSEGV, true},
      {"division by zero", "DIM z AS INT\nPRINT 5 / z\n", SIGFPE, true},
  };
  for (const Case& c : cases) {
    write_text(dir / "prog.bas", drawing + c.crash);
    fs::remove(dir / "screen.png");
    test_support::Ran r = run({"prog.bas", "--screen", "screen.png"});
#ifdef BAS2C_SANITIZED
    if (c.sanitizer_reports)
      EXPECT_NE(r.status, 0) << c.what;
    else
#endif
      EXPECT_EQ(r.status, 128 + c.signal) << c.what << "\n" << r.err;
    Image screen = read_png(dir / "screen.png");
    ASSERT_EQ(screen.width, 160) << c.what << "\n" << r.err;
    EXPECT_EQ(screen.grey[5][5], 0) << c.what;
    EXPECT_EQ(screen.grey[25][25], 255) << c.what;
  }
}

// ---------------------------------------------------------------- the window

// An X server of the test's own: Xvfb on a display it chooses itself,
// its messages in `log`.
class XServer {
 public:
  explicit XServer(const fs::path& log) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      if (!freopen(log.c_str(), "w", stderr)) _exit(126);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Empty when no X server could be started.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// An xwd image: its size and its pixels as grey levels (the red of each).
struct Shot {
  int width = 0, height = 0;
  std::vector<int> grey;
};

unsigned long big_endian(const std::string& data, size_t at) {
  unsigned long v = 0;
  for (size_t i = 0; i < 4; i++) v = v << 8 | static_cast<unsigned char>(data[at + i]);
  return v;
}

// Reads the 32-bit TrueColor images Xvfb's depth 24 gives.
Shot read_xwd(const std::string& data) {
  Shot s;
  if (data.size() < 100) return s;
  const unsigned long header = big_endian(data, 0), width = big_endian(data, 16), height = big_endian(data, 20),
                      byte_order = big_endian(data, 28), bits = big_endian(data, 44),
                      line = big_endian(data, 48), red_mask = big_endian(data, 60),
                      colours = big_endian(data, 76);
  const size_t pixels = header + colours * 12;
  if (bits != 32 || data.size() < pixels + line * height) return s;
  int shift = 0;
  while (shift < 32 && !((red_mask >> shift) & 1)) shift++;
  s.width = static_cast<int>(width);
  s.height = static_cast<int>(height);
  for (unsigned long y = 0; y < height; y++)
    for (unsigned long x = 0; x < width; x++) {
      const size_t at = pixels + y * line + x * 4;
      unsigned long v = 0;
      for (int i = 0; i < 4; i++) {
        const unsigned long b = static_cast<unsigned char>(data[at + static_cast<size_t>(i)]);
        v |= byte_order == 0 ? b << (8 * i) : b << (8 * (3 - i));
      }
      s.grey.push_back(static_cast<int>((v & red_mask) >> shift));
    }
  return s;
}

// The colours 0 to 3 of a shot of the four greys (-1 for any other grey).
std::vector<int> shot_colours(const Shot& shot) {
  std::vector<int> colours;
  for (int g : shot.grey) {
    const int* found = std::find(std::begin(kGrey), std::end(kGrey), g);
    colours.push_back(found == std::end(kGrey) ? -1 : static_cast<int>(found - std::begin(kGrey)));
  }
  return colours;
}

// The window shows `colours` (160 by 100) at `scale`.
bool shows(const Shot& shot, const std::vector<int>& colours, int scale) {
  const int width = 160 * scale, height = 100 * scale;
  if (shot.width != width || shot.height != height || colours.size() != 16000) return false;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if (shot.grey[static_cast<size_t>(y * width + x)] !=
          kGrey[colours[static_cast<size_t>(y / scale * 160 + x / scale)]])
        return false;
  return true;
}

// The screen of the fixture: white, the square of 10 at (x, y) black.
std::vector<int> square_at(int x, int y) {
  std::vector<int> c(16000, 0);
  for (int row = y; row < y + 10; row++)
    for (int col = x; col < x + 10; col++) c[static_cast<size_t>(row * 160 + col)] = 3;
  return c;
}

// The fixture: a square moved by the arrow keys, MENU (F3) offers to send
// it home, SELECT (F1) chooses in the menu.
const char* const kSquareGame =
    "DIM k AS INT\nDIM x AS INT\nDIM y AS INT\nDIM choice AS INT\nx = 10\ny = 10\n"
    "WHILE TRUE\n  CLS\n  RECTFILL x, y, x + 9, y + 9\n  k = GETKEY\n"
    "  IF k = #KEY_RIGHT THEN x = x + 10\n  IF k = #KEY_DOWN THEN y = y + 10\n"
    "  IF k = #KEY_MENU THEN\n    choice = 1\n    MENU choice, \"Stay\", \"Home\"\n"
    "    IF choice = 2 THEN\n      x = 10\n      y = 10\n    END IF\n  END IF\n"
    "  PRINTXY 0, 0, \"not on standard output\"\n  CLS\n  RECTFILL x, y, x + 9, y + 9\n"
    "WEND\n";

// A run of bas2c-run in a window on an X server of the test's own, its
// frames in frames/, its output in run.out and run.err.
class WindowTest : public ViewTest {
 protected:
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    server.reset();
    ViewTest::TearDown();
  }
  // Starts `program` in a window of `scale` and finds the window; false
  // (with a failure) when it does not come.
  bool open_window(const std::string& program, int window_scale) {
    server = std::make_unique<XServer>(dir / "xvfb.log");
    display = server->display();
    scale = window_scale;
    if (display.empty()) {
      ADD_FAILURE() << "no X server could be started (Xvfb, which scripts/deps.sh installs)\n"
                    << read_text(dir / "xvfb.log");
      return false;
    }
    pid = fork();
    if (pid == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      // What SDL and the X libraries keep until the end is theirs.
      setenv("LSAN_OPTIONS", ("suppressions=" + (fs::path(BAS2C_SOURCE_DIR) / "tests/runtime/window.supp").string()).c_str(), 1);
      const std::string out = (dir / "run.out").string(), err = (dir / "run.err").string();
      const std::string scale_text = std::to_string(scale);
      if (chdir(dir.c_str()) != 0 || !freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
      execl(BAS2C_RUN, BAS2C_RUN, program.c_str(), "--window", "--scale", scale_text.c_str(), "--files", "files",
            "--frames", "frames", "--timeout", "120", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid < 0) return false;
    window = std::strtoul(
        x_command("timeout 60 xdotool search --sync --onlyvisible --name '^bas2c$' | head -1").c_str(), nullptr, 10);
    if (window == 0) {
      ADD_FAILURE() << "no window came\n" << read_text(dir / "run.err");
      return false;
    }
    x_command("xdotool mousemove --window " + std::to_string(window) + " 20 20");  // the keys go to the window
    return true;
  }
  // Runs a command with the test's display; its standard output.
  std::string x_command(const std::string& command) {
    return test_support::run("DISPLAY=" + display + " " + command, dir).out;
  }
  Shot screenshot() {
    x_command("xwd -silent -id " + std::to_string(window) + " > shot.xwd");
    return read_xwd(read_text(dir / "shot.xwd"));
  }
  // Waits until the window shows `colours`, 30 seconds at most.
  bool window_shows(const std::vector<int>& colours) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!shows(screenshot(), colours, scale)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
  }
  // The newest frame in frames/ (empty when there is none yet).
  std::vector<int> last_frame() {
    std::vector<fs::path> pngs;
    for (const auto& e : fs::directory_iterator(dir / "frames")) pngs.push_back(e.path());
    std::sort(pngs.begin(), pngs.end());
    return pngs.empty() ? std::vector<int>() : png_colours(pngs.back());
  }
  // Waits until the newest frame is none of `before` (30 seconds at most).
  std::vector<int> next_frame(const std::vector<int>& before) {
    std::vector<int> frame;
    for (int i = 0; i < 300 && (frame.empty() || frame == before); i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      frame = last_frame();
    }
    return frame;
  }
  void keys(const std::string& names) { x_command("xdotool key --delay 30 " + names); }
  // Waits for the run to end (60 seconds at most); its exit status, -1
  // when it did not exit.
  int run_status() {
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 600 && (ended = waitpid(pid, &status, WNOHANG)) == 0; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (ended == pid) pid = -1;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::unique_ptr<XServer> server;  // the test's X server
  std::string display;              // its display
  int scale = 1;                    // window pixels per screen pixel
  pid_t pid = -1;                   // bas2c-run, until it has ended
  unsigned long window = 0;         // the program's window
};

TEST_F(WindowTest, TheFixtureIsPlayedInTheWindow) {
  write_text(dir / "square.bas", kSquareGame);
  ASSERT_TRUE(open_window("square.bas", 2));
  EXPECT_TRUE(window_shows(square_at(10, 10)));
  keys("Right Right Down");
  EXPECT_TRUE(window_shows(square_at(30, 20)));
  // The menu, drawn on the screen: the window shows the frame the runtime made.
  keys("F3");
  const std::vector<int> menu = next_frame(square_at(30, 20));
  EXPECT_NE(menu, square_at(30, 20));
  EXPECT_TRUE(window_shows(menu));
  keys("F12 Down F1");  // a screenshot of the menu; "Home" chosen
  EXPECT_TRUE(window_shows(square_at(10, 10)));
  ASSERT_TRUE(x_close_window(display.c_str(), window));  // as a window manager asks
  EXPECT_EQ(run_status(), 0) << read_text(dir / "run.err");
  EXPECT_EQ(read_text(dir / "run.out"), "");
  EXPECT_EQ(png_colours(dir / "bas2c-screenshot-1.png"), menu);
}

// A pixel of the game's screen and its colour.
struct Pixel {
  int x, y, colour;
};

// The example game, played in real time: a space starts it, RIGHT RIGHT
// take the square from (20, 52) onto the first dot (36, 52), UP UP UP onto
// the second (36, 28), four RIGHTs to (68, 28), beside the third dot
// (76, 28: its centre 79, 31, radius 3), not on it (8 pixels away). The
// photograph of the window is kept as build/game-window.png, the README's
// picture (scripts/picture.sh copies it to doc/images).
TEST_F(WindowTest, TheExampleGameIsPlayedInTheWindow) {
  ASSERT_TRUE(open_window((examples / "game.bas").string(), 3));
  const std::vector<int> title = next_frame({});
  EXPECT_TRUE(window_shows(title));
  keys("space Right Right Up Up Up Right Right Right Right");
  const Pixel expected[] = {
      {68, 28, 3}, {75, 35, 3}, {67, 31, 0}, {68, 36, 0},  // the square
      {79, 31, 3}, {83, 31, 0}, {79, 35, 0},               // the third dot
      {2, 96, 3},  {21, 97, 3}, {22, 96, 0},               // the bar of 2 points
      {0, 50, 3},  {159, 50, 3}, {100, 60, 0},             // the field
  };
  const auto played = [&](const std::vector<int>& frame) {
    if (frame.size() != 16000) return false;
    for (const Pixel& p : expected)
      if (frame[static_cast<size_t>(p.y * 160 + p.x)] != p.colour) return false;
    return true;
  };
  std::vector<int> frame = last_frame();
  for (int i = 0; i < 300 && !played(frame); i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    frame = last_frame();
  }
  ASSERT_TRUE(played(frame)) << read_text(dir / "run.err");
  ASSERT_TRUE(window_shows(frame));
  const Shot shot = screenshot();
  const std::vector<int> colours = shot_colours(shot);
  ASSERT_EQ(std::count(colours.begin(), colours.end(), -1), 0);
  const std::vector<unsigned char> picture(colours.begin(), colours.end());
  EXPECT_TRUE(krn_png_write_file(BAS2C_BUILD_DIR "/game-window.png", picture.data(), shot.width, shot.height));
  // 200 frames of 50 ms after the start, the game ends and keeps its best score.
  EXPECT_EQ(run_status(), 0) << read_text(dir / "run.err");
  const std::string out = read_text(dir / "run.out");
  const std::string end = "Score: 2 in 200 frames\nA new best score!\n";
  EXPECT_EQ(out.substr(out.size() - std::min(out.size(), end.size())), end) << out;
  EXPECT_EQ(read_text(dir / "files" / "game.best").size(), sizeof(int));
}

}  // namespace
}  // namespace rt_test
