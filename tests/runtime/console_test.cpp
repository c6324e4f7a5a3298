// The text console: print functions, INPUT from standard input, the key
// script and the calls that read keys, menus, dialogs and messages.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "support.h"
#include "keys.h"
#include "util.h"

namespace rt_test {
namespace {

class ConsoleTest : public RuntimeTest {
 protected:
  std::string printed(const std::function<void()>& body) {
    ::testing::internal::CaptureStdout();
    body();
    fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(ConsoleTest, EachPrintIsOneLine) {
  start();
  std::string out = printed([] {
    _print("%s%d%c%ld", "ab", 12, 'x', 40000L);
    _print("");
    _print("%s", static_cast<const char*>(nullptr));  // no string: nothing
    _printxy(3, 4, "%s", "at");
    _print("100%% %q");  // not a conversion: as written
  });
  EXPECT_EQ(out, "ab12x40000\n\n\nat\n100% %q\n");
}

TEST_F(ConsoleTest, SprintKeepsToTheTargetsSize) {
  start();
  char out[4];
  sprint_into_small(12345, out);
  EXPECT_STREQ(out, "n=1");
  char big[16];
  _krn_sprint(big, 0, "%s-%d", "a", 7);
  EXPECT_STREQ(big, "a-7");
  char one[1] = {'x'};
  _krn_sprint(one, sizeof one, "%d", 5);  // room for the end alone
  EXPECT_EQ(one[0], '\0');
}

struct InputCase {
  const char* what;
  const char* stdin_text;
  std::function<long()> read;  // the value read
  long value;
  int err;
};

TEST_F(ConsoleTest, InputParsesOneLineAndGivesZeroForWhatIsNotANumber) {
  auto int_in = [] {
    int v = -1;
    _krn_input_int(&v, nullptr);
    return static_cast<long>(v);
  };
  auto long_in = [] {
    long v = -1;
    _krn_input_long(&v, nullptr);
    return v;
  };
  auto fixed_in = [] {
    fixed v = -1;
    _krn_input_fixed(&v, nullptr);
    return static_cast<long>(v);
  };
  auto char_in = [] {
    char c = '#';
    _krn_input_char(&c, -1, nullptr);
    return static_cast<long>(c);
  };
  const InputCase cases[] = {
      {"int", "42\n", int_in, 42, 0},
      {"int with blanks and sign", "  -7 \n", int_in, -7, 0},
      {"int plus", "+8\n", int_in, 8, 0},
      {"int with a CR LF", "9\r\n", int_in, 9, 0},
      {"not a number", "abc\n", int_in, 0, ERR_INPUT},
      {"number and more", "12x\n", int_in, 0, ERR_INPUT},
      {"empty line", "\n", int_in, 0, 0},
      {"last line without line end", "5", int_in, 5, 0},
      {"int too large", "99999999999\n", int_in, INT_MAX, ERR_RANGE},
      {"int too small", "-99999999999\n", int_in, INT_MIN, ERR_RANGE},
      {"smallest int", "-2147483648\n", int_in, INT_MIN, 0},
      {"smallest long", "-9223372036854775808\n", long_in, LONG_MIN, 0},
      {"long too large", "9223372036854775808\n", long_in, LONG_MAX, ERR_RANGE},
      {"double", "1.5\n", fixed_in, 98304, 0},
      {"double below zero", " -0.25 \n", fixed_in, -16384, 0},
      {"double, not a number", "1.5.2\n", fixed_in, 0, ERR_INPUT},
      {"char", "xyz\n", char_in, 'x', 0},
      {"char of an empty line", "\n", char_in, 0, 0},
  };
  start();
  for (const InputCase& c : cases) {
    feed_stdin(c.stdin_text);
    error = 0;
    long got = 0;
    printed([&] { got = c.read(); });
    EXPECT_EQ(got, c.value) << c.what;
    EXPECT_EQ(error, c.err) << c.what;
  }
}

TEST_F(ConsoleTest, InputShowsThePromptAndTheAnswerAndReadsOn) {
  start();
  feed_stdin("abc\nHello World\n5\n");
  int n = -1, m = -1;
  char s[6] = "xxxxx";
  std::string out = printed([&] {
    _krn_input_int(&n, "Count? ");
    _krn_input_string(s, sizeof s, 0, "Name? ");
    _krn_input_int(&m, nullptr);
  });
  EXPECT_EQ(n, 0);
  EXPECT_STREQ(s, "Hello");  // the array's size less one
  EXPECT_EQ(m, 5);
  EXPECT_EQ(out, "Count? abc\nName? Hello World\n? 5\n");
}

TEST_F(ConsoleTest, InputInTheTranslatorsShapes) {
  start();
  feed_stdin("q\nzz\n1.5\n");
  char c = 0, s[4] = "abc";
  int f = 0;
  std::string out = printed([&] { input_shapes(&c, s, &f); });
  EXPECT_EQ(c, 'q');
  EXPECT_STREQ(s, "azc");     // one element, length 1
  EXPECT_EQ(f, 98304);
  EXPECT_EQ(out, "? q\n? zz\n>1.5\n");  // a one-character prompt shows that character
}

TEST_F(ConsoleTest, KeyScriptSyntax) {
  struct Case {
    const char* script;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"ab ", {'a', 'b', ' '}},
      {"\\n\\r\\e\\t\\b\\\\\\{", {KEY_ENTER, KEY_ENTER, KEY_ESC, KEY_TAB, KEY_BACKSPACE, '\\', '{'}},
      {"{up}{DOWN}{Left}{RIGHT}{ENTER}{ESC}{SPACE}{DEL}", {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER, KEY_ESC, ' ', KEY_DEL}},
      {"{SELECT}{HELP}{MENU}{TAB}{BACKSPACE}", {KEY_SELECT, KEY_HELP, KEY_MENU, KEY_TAB, KEY_BACKSPACE}},
      {"{65}{none}{65535}", {'A', KRN_KEY_NONE, 65535}},
      {"x\r\ny\nz\r", {'x', KEY_ENTER, 'y', KEY_ENTER, 'z', KEY_ENTER}},
      {"}", {'}'}},
      {"\xc3\xa9", {0xc3, 0xa9}},
      {"", {}},
  };
  for (const Case& c : cases) {
    int* codes = nullptr;
    char problem[200] = "";
    long n = krn_parse_keys(c.script, &codes, problem, sizeof problem);
    ASSERT_GE(n, 0) << c.script << ": " << problem;
    EXPECT_EQ(std::vector<int>(codes, codes + n), c.keys) << c.script;
    free(codes);
  }
  const char* bad[] = {"{FOO}", "{UP", "\\q", "a\\", "{}", "{0}", "{65536}", "{123456}"};
  for (const char* script : bad) {
    int* codes = nullptr;
    char problem[200] = "";
    EXPECT_EQ(krn_parse_keys(script, &codes, problem, sizeof problem), -1) << script;
    EXPECT_NE(std::string(problem).find("key script"), std::string::npos) << script;
  }
}

TEST_F(ConsoleTest, KeysAreTakenInTheirOrder) {
  set("BAS2C_KEYS", "a{NONE}{UP}b{UP}z");
  start();
  EXPECT_EQ(_key(0), 'a');
  EXPECT_EQ(_key(0), 0);           // {NONE}: no key at this poll
  EXPECT_EQ(_key(KEY_UP), 1);      // the next key is UP: taken
  EXPECT_EQ(_key(KEY_UP), 0);      // the next key is b: left
  EXPECT_EQ(_getkey(), 'b');
  EXPECT_EQ(_getchar(), 0);        // UP types no character
  EXPECT_EQ(_getchar(), 'z');
  EXPECT_EQ(_key(0), 0);           // the script is used up
  EXPECT_EQ(_char('q'), 'q');
  EXPECT_EQ(_char(KEY_ENTER), 13);
  EXPECT_EQ(_char(KEY_LEFT), 0);
}

using ConsoleDeathTest = ConsoleTest;

TEST_F(ConsoleDeathTest, AWaitForAKeyPastTheScriptEndsTheRun) {
  set("BAS2C_KEYS", "{NONE}");
  start();
  EXPECT_EXIT(_getkey(), ::testing::ExitedWithCode(KRN_STATUS_NO_KEYS),
              "bas2c runtime: the program waits for a key \\(GETKEY\\) but the key script is used up");
}

// INPUT and INPUTXY of every kind at the end of standard input: the line
// can never come, so the run ends as it does when the key script is used
// up, the prompt's line ended.
TEST_F(ConsoleDeathTest, InputAtTheEndOfStandardInputEndsTheRun) {
  start();
  char s[4];
  int i;
  fixed f;
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"INPUT", [&] { _krn_input_string(s, sizeof s, 0, "Name? "); }},
      {"INPUT", [&] { _krn_input_int(&i, nullptr); }},
      {"INPUTXY", [&] { _krn_inputxy_fixed(0, 0, &f, nullptr); }},
  };
  for (const auto& [call, input] : cases) {
    feed_stdin("");
    EXPECT_EXIT(
        {
          input();
          fflush(stdout);
        },
        ::testing::ExitedWithCode(KRN_STATUS_NO_KEYS),
        std::string("bas2c runtime: the program waits for input \\(") + call + "\\) but standard input has ended");
  }
  feed_stdin("7");  // a last line without its line end is still a line
  printed([&] { _krn_input_int(&i, nullptr); });
  EXPECT_EQ(i, 7);
  EXPECT_EXIT(_krn_input_int(&i, nullptr), ::testing::ExitedWithCode(KRN_STATUS_NO_KEYS),
              "standard input has ended");
}

TEST_F(ConsoleDeathTest, EscEndsTheProgramInALoopCheck) {
  set("BAS2C_KEYS", "x\\e");
  start();
  _escape(0);  // x is not Esc: it stays
  EXPECT_EQ(_key(0), 'x');
  EXPECT_EXIT(_escape(0), ::testing::ExitedWithCode(0), "");
  _escape_ = 0;  // OPTION ESCAPE OFF
  _escape(0);
  EXPECT_EQ(_key(0), KEY_ESC);
}

// The status the child ended with within the time, or -1 while it still
// runs; what it writes on the terminal is read meanwhile.
int ended_within(pid_t child, int terminal, std::chrono::milliseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) return -1;
    pollfd p = {terminal, POLLIN, 0};
    char out[256];
    if (poll(&p, 1, 10) > 0 && read(terminal, out, sizeof out) <= 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

// Keys from the terminal come by themselves: a loop that calls nothing
// else still looks at them now and then, and ends when Esc comes.
TEST_F(ConsoleTest, EscFromTheTerminalEndsALoop) {
  int terminal;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    unsetenv("BAS2C_KEYS");  // the keys come from the terminal
    _init_krn();
    loop_until_escape();
  }
  EXPECT_EQ(ended_within(child, terminal, std::chrono::milliseconds(200)), -1) << "the loop ended before Esc";
  EXPECT_EQ(write(terminal, "\x1b", 1), 1);
  const int status = ended_within(child, terminal, std::chrono::seconds(5));
  if (status == -1) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(terminal);
  ASSERT_NE(status, -1) << "Esc did not end the loop";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(ConsoleDeathTest, ABadKeyScriptStopsTheStart) {
  set("BAS2C_KEYS", "{JUMP}");
  EXPECT_EXIT(start(), ::testing::ExitedWithCode(KRN_STATUS_SETUP), "key script: unknown key \\{JUMP\\}");
}

TEST_F(ConsoleDeathTest, BadOptionsStopTheStart) {
  struct Case {
    const char* name;
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"BAS2C_SCREEN_SIZE", "0x10", "BAS2C_SCREEN_SIZE must be WIDTHxHEIGHT"},
      {"BAS2C_SCREEN_SIZE", "10x5000", "BAS2C_SCREEN_SIZE must be WIDTHxHEIGHT"},
      {"BAS2C_SCREEN_SIZE", "10x", "BAS2C_SCREEN_SIZE must be WIDTHxHEIGHT"},
      {"BAS2C_SEED", "-3", "BAS2C_SEED must be a whole number"},
      {"BAS2C_FILES", "/no/such/folder", "cannot use the files folder /no/such/folder"},
      {"BAS2C_KEYS_FILE", "/no/such/keys", "cannot read the key file /no/such/keys"},
      {"BAS2C_TRACE", "/no/such/folder/trace", "cannot write the trace file"},
  };
  set("BAS2C_SCREEN", (dir / "screen.png").string());
  for (const Case& c : cases) {
    set(c.name, c.value);
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(KRN_STATUS_SETUP), c.message) << c.name << "=" << c.value;
    unsetenv(c.name);
    set("BAS2C_FILES", dir.string());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "screen.png"));  // no screen yet: none written
}

TEST_F(ConsoleTest, KeysFromAFile) {
  write_text(dir / "keys", "{DOWN}\n");
  set("BAS2C_KEYS_FILE", (dir / "keys").string());
  set("BAS2C_KEYS", "ignored");
  start();
  EXPECT_EQ(_getkey(), KEY_DOWN);
  EXPECT_EQ(_getkey(), KEY_ENTER);  // the file's own line end
  EXPECT_EQ(_key(0), 0);
}

int menu_of_three(int initial) {
  int choice = initial;
  int r = _menu(1000, 1000, &choice, "one", "two", "three", static_cast<const char*>(nullptr));
  EXPECT_EQ(r, choice);
  return choice;
}

TEST_F(ConsoleTest, MenusAnswerFromTheKeys) {
  struct Case {
    const char* keys;
    int initial, chosen;
  };
  const Case cases[] = {
      {"\\n", 0, 1},
      {"{DOWN}{DOWN}\\n", 0, 3},
      {"{DOWN}{DOWN}{DOWN}{SELECT}", 0, 1},  // past the last: the first
      {"{UP}\\n", 0, 3},
      {"2", 0, 2},
      {"9x\\n", 0, 1},                       // no ninth item; x means nothing
      {"\\e", 2, 0},
      {"\\n", 2, 2},                         // starts at the variable's item
      {"{DOWN}\\n", 7, 2},                   // out of range: starts at the first
  };
  for (const Case& c : cases) {
    set("BAS2C_KEYS", c.keys);
    start();
    EXPECT_EQ(menu_of_three(c.initial), c.chosen) << c.keys;
  }
  start();
  int choice = 5;
  EXPECT_EQ(_menu(0, 0, &choice, static_cast<const char*>(nullptr)), 0);  // no items: no keys read
  EXPECT_EQ(_user_menu(1, 2), 0);
}

TEST_F(ConsoleTest, DialogsAnswerFromTheKeys) {
  struct Case {
    const char* keys;
    const char* before;
    int length;
    int result;
    const char* after;
  };
  const Case cases[] = {
      {"Bob\\n", "", 10, 1, "Bob"},
      {"abc\\b\\bX\\n", "", 10, 1, "aX"},
      {"!\\n", "old", 10, 1, "old!"},   // edits what the variable holds
      {"abc\\e", "old", 10, 0, "old"},  // Esc leaves it
      {"abcdef\\n", "", 3, 1, "ab"},     // length 3: two characters and the NUL
      {"{UP}x\\n", "", 10, 1, "x"},     // keys without a character add nothing
  };
  for (const Case& c : cases) {
    set("BAS2C_KEYS", c.keys);
    start();
    char answer[16];
    snprintf(answer, sizeof answer, "%s", c.before);
    EXPECT_EQ(_krn_dialog(2, "Name?", answer, sizeof answer, c.length), c.result) << c.keys;
    EXPECT_STREQ(answer, c.after) << c.keys;
  }
  const std::pair<const char*, int> questions[] = {{"y", 1}, {"\\n", 1}, {"N", 0}, {"\\e", 0}, {"q{SELECT}", 1}};
  for (const auto& [keys, result] : questions) {
    set("BAS2C_KEYS", keys);
    start();
    EXPECT_EQ(_krn_dialog(1, "Sure?", nullptr, 0, 0), result) << keys;
  }
}

TEST_F(ConsoleTest, MessagesComeBackAtTheNextWaitLoopCheckOrKeyRead) {
  start();
  _msg_send(5, 7, "hi there", 2);
  EXPECT_EQ(messages_seen, 0);  // queued
  _wait(0);
  EXPECT_EQ(messages_seen, 1);
  EXPECT_EQ(last_cyid, 5);
  EXPECT_EQ(last_msgno, 7);
  EXPECT_STREQ(last_buffer, "hi");  // the length given
  reply_once = 1;
  _msg_send(1, 10, nullptr, 4);
  _escape(0);
  EXPECT_EQ(messages_seen, 2);  // the reply waits for the next delivery
  EXPECT_STREQ(last_buffer, "");
  _key(0);
  EXPECT_EQ(messages_seen, 3);
  EXPECT_EQ(last_msgno, 11);
  EXPECT_STREQ(last_buffer, "reply");
  EXPECT_EQ(_tocyid("ada"), 0);
  EXPECT_EQ(_touser("ada"), 0);
}

}  // namespace
}  // namespace rt_test
