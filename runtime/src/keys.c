/* The keys: from a key script, or from the window when there is one, or
   from the terminal when standard input is one, else there are none (in
   a replay, from its recording); the terminal is in raw mode while the
   program runs, and gives whole lines while it reads an input line. */
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "frames.h"
#include "keys.h"
#include "replay.h"
#include "util.h"
#include "window.h"

/* key_source chooses the branch that source_peek, source_poll and source_wait take. krn_keys_stop
   sets it back to KEYS_NONE, which also makes set_raw do nothing afterwards. */
enum key_source { KEYS_NONE, KEYS_SCRIPT, KEYS_TERMINAL, KEYS_WINDOW };
static enum key_source key_source;
/* script holds the codes krn_parse_keys made and is freed by krn_keys_stop. script_pos is the next
   entry to take, and entries from script_len on do not exist. */
static int *script;
static long script_len, script_pos;
static int stdin_is_terminal;

/* Keys read from the terminal and not yet taken. */
static int pending[64];
/* n_pending counts the keys at the front of pending, the oldest in pending[0]. push_key drops any
   key that arrives once 64 are held. */
static int n_pending;
/* tcgetattr fills saved_termios only when krn_keys_start picks the terminal. set_raw both derives
   the raw settings from it and restores it. */
static struct termios saved_termios;
static int raw_mode;

static const struct {
  const char *name;
  int code;
} key_names[] = {
    {"ENTER", KEY_ENTER}, {"ESC", KEY_ESC},     {"TAB", KEY_TAB},     {"BACKSPACE", KEY_BACKSPACE},
    {"DEL", KEY_DEL},     {"SPACE", KEY_SPACE}, {"LEFT", KEY_LEFT},   {"UP", KEY_UP},
    {"RIGHT", KEY_RIGHT}, {"DOWN", KEY_DOWN},   {"SELECT", KEY_SELECT}, {"HELP", KEY_HELP},
    {"MENU", KEY_MENU},   {"NONE", KRN_KEY_NONE},
};

/* a is a slice of the script and is not NUL-terminated, so only n bytes are read. The lengths must
   match first, so "ent" never matches "ENTER". Each byte of a is upper-cased before comparing, so
   "Esc" matches "ESC". */
static int same_name(const char *a, size_t n, const char *b) {
  if (strlen(b) != n) return 0;
  for (size_t i = 0; i < n; i++) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    if (c != b[i]) return 0;
  }
  return 1;
}

long krn_parse_keys(const char *text, int **codes, char *problem, size_t problem_size) {
  size_t len = strlen(text);
  /* Each source character gives at most one code, since escapes and braces use up more characters
     than they produce, so len + 1 entries are always enough. */
  int *out = krn_alloc((len + 1) * sizeof *out);
  long n = 0;
  for (size_t i = 0; i < len; i++) {
    unsigned char c = (unsigned char)text[i];
    if (c == '\\') {
      if (i + 1 >= len) {
        snprintf(problem, problem_size, "key script: a \\ at the end");
        free(out);
        return -1;
      }
      char e = text[++i];
      switch (e) {
        case 'n':
        case 'r': out[n++] = KEY_ENTER; break;
        case 'e': out[n++] = KEY_ESC; break;
        case 't': out[n++] = KEY_TAB; break;
        case 'b': out[n++] = KEY_BACKSPACE; break;
        case '\\':
        /* "\\\\" and "\\{" give the character's own code, so a literal brace does not open a key
           name. */
        case '{': out[n++] = (unsigned char)e; break;
        default:
          snprintf(problem, problem_size, "key script: unknown escape \\%c (at character %zu)", e, i);
          free(out);
          return -1;
      }
    } else if (c == '{') {
      const char *close = memchr(text + i + 1, '}', len - i - 1);
      size_t name_len = close ? (size_t)(close - (text + i + 1)) : 0;
      const char *name = text + i + 1;
      int code = 0;
      /* strspn stops at the '}', so a result of at least name_len means every character of the
         name is a digit. Example: "{258}" gives 258. "{70000}" passes the length test, but the
         next line turns it into 0, so it is rejected, as "{0}" is. */
      if (close && name_len > 0 && name_len <= 5 && strspn(name, "0123456789") >= name_len) {
        code = atoi(name); /* at most 5 digits: no overflow */
        if (code > 65535) code = 0;
      } else if (close) {
        /* Names match without regard to case, so "{left}" gives KEY_LEFT. "{NONE}" gives
           KRN_KEY_NONE (-1), which is not 0 and so is accepted. */
        for (size_t k = 0; k < sizeof key_names / sizeof *key_names; k++)
          if (same_name(name, name_len, key_names[k].name)) code = key_names[k].code;
      }
      /* Here 0 means one of four things: no closing brace, an empty or unknown name, or a number
         above 65535. Without a brace the message quotes at most 10 characters after the '{'. */
      if (code == 0) {
        snprintf(problem, problem_size, "key script: %s {%.*s} (at character %zu)",
                 close ? "unknown key" : "no } after", close ? (int)name_len : 10, name, i + 1);
        free(out);
        return -1;
      }
      out[n++] = code;
      /* This moves i onto the '}', and the loop's i++ steps past it. Example: in "{UP}x", i goes
         from 0 to 3 and then to 4, the 'x'. */
      i += name_len + 1;
    } else if (c == '\r' || c == '\n') {
      out[n++] = KEY_ENTER;
      /* A CR LF pair gives one ENTER, not two. */
      if (c == '\r' && i + 1 < len && text[i + 1] == '\n') i++;
    } else {
      /* Any other byte is its own code, from 1 to 255. */
      out[n++] = c;
    }
  }
  *codes = out;
  return n;
}

void krn_keys_restore_terminal(void) {
  /* The terminal is touched only when set_raw(1) succeeded. raw_mode stays set, so a later
     set_raw(0) restores the settings again. */
  if (raw_mode) tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
}

static void set_raw(int on) {
  if (key_source != KEYS_TERMINAL) return;
  if (on) {
    struct termios t = saved_termios;
    /* Turning off canonical mode and echo, with VMIN 1 and VTIME 0, makes each read return as soon
       as one byte arrives. */
    t.c_lflag &= (tcflag_t) ~(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    /* raw_mode is set only on success, so no restore is attempted when raw mode never took effect. */
    if (tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0) raw_mode = 1;
  } else if (raw_mode) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
    raw_mode = 0;
  }
}

/* Line mode is the opposite of raw: on = 1 puts back the saved settings, so a whole line is read
   with echo. */
void krn_keys_line_mode(int on) { set_raw(!on); }

int krn_keys_start(const char *text, char *problem, size_t problem_size) {
  /* Stopping first frees any earlier script and restores the terminal. A failed parse therefore
     leaves KEYS_NONE and a NULL script. */
  krn_keys_stop();
  krn_attention();
  /* This is recorded whichever source is chosen, for krn_stdin_is_terminal. */
  stdin_is_terminal = isatty(STDIN_FILENO);
  if (text) {
    long n = krn_parse_keys(text, &script, problem, problem_size);
    if (n < 0) return 0;
    script_len = n;
    script_pos = 0;
    key_source = KEYS_SCRIPT;
  } else if (krn_view.window) { /* view: keys from the window */
    key_source = KEYS_WINDOW;
  } else if (stdin_is_terminal && tcgetattr(STDIN_FILENO, &saved_termios) == 0) {
    key_source = KEYS_TERMINAL;
    set_raw(1);
  } else {
    key_source = KEYS_NONE;
  }
  return 1;
}

void krn_keys_stop(void) {
  set_raw(0);
  free(script);
  script = NULL;
  script_len = script_pos = 0;
  n_pending = 0;
  key_source = KEYS_NONE;
}

int krn_keys_interactive(void) { return key_source == KEYS_TERMINAL; }

int krn_keys_arrive_anytime(void) { return key_source == KEYS_TERMINAL || key_source == KEYS_WINDOW; }

static void push_key(int code) {
  if (n_pending < (int)(sizeof pending / sizeof *pending)) pending[n_pending++] = code;
}

static int byte_ready(int timeout_ms) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  /* Any positive result counts as ready. If the event is really a hangup, read_byte then gives -1
     and the terminal counts as gone. */
  return poll(&p, 1, timeout_ms) > 0;
}

static int read_byte(void) {
  unsigned char c;
  ssize_t r;
  /* An interrupted read is retried. End of file and errors both give -1. */
  do r = read(STDIN_FILENO, &c, 1);
  while (r < 0 && errno == EINTR);
  return r == 1 ? c : -1;
}

/* Reads what the terminal has, waiting up to timeout_ms for the first
   byte (-1: no limit); returns 0 when the terminal is gone. */
static int read_terminal(int timeout_ms) {
  /* If nothing arrives in time, the result is still 1 (the terminal is there), with no key pushed. */
  if (!byte_ready(timeout_ms)) return 1;
  do {
    int c = read_byte();
    if (c < 0) return 0;
    /* An ESC followed within 25 ms by another byte is read as a sequence. An ESC on its own falls
       to the else branch and becomes key 27. Example: ESC [ A and ESC O A both give KEY_UP. */
    if (c == 27 && byte_ready(25)) { /* an escape sequence */
      int c1 = read_byte(), c2 = -1;
      if ((c1 == '[' || c1 == 'O') && byte_ready(25)) c2 = read_byte();
      switch (c2) {
        case 'A': push_key(KEY_UP); break;
        case 'B': push_key(KEY_DOWN); break;
        case 'C': push_key(KEY_RIGHT); break;
        case 'D': push_key(KEY_LEFT); break;
        case '3':
          /* ESC [ 3 ~ is Delete; its trailing ~ is read and discarded. */
          if (byte_ready(25)) read_byte(); /* the ~ */
          push_key(KEY_DEL);
          break;
        /* Other sequences are discarded: bytes are skipped until a final byte in 64..126 ('@' to
           '~'). Example: ESC [ 1 5 ~ stops at the ~. A failed read (-1) also ends the skipping. */
        default:
          while (byte_ready(0) && c2 >= 0 && !(c2 >= 64 && c2 <= 126)) c2 = read_byte();
      }
    } else if (c == 127) {
      push_key(KEY_BACKSPACE);
    } else if (c == '\n' || c == '\r') {
      push_key(KEY_ENTER);
    } else {
      push_key(c);
    }
  } while (byte_ready(0));
  return 1;
}

static int source_peek(void) {
  switch (key_source) {
    case KEYS_SCRIPT:
      /* A KRN_KEY_NONE entry makes peek report 0 without using it up; the next poll uses it up. */
      if (script_pos < script_len && script[script_pos] != KRN_KEY_NONE) return script[script_pos];
      return 0;
    case KEYS_TERMINAL:
      /* The terminal is read without waiting, and the key stays in pending for the next poll. */
      if (n_pending == 0) read_terminal(0);
      return n_pending ? pending[0] : 0;
    case KEYS_WINDOW:
      return krn_window_key_peek();
    default:
      return 0;
  }
}

static int source_poll(void) {
  switch (key_source) {
    case KEYS_SCRIPT: {
      if (script_pos >= script_len) return 0;
      int k = script[script_pos++];
      /* One {NONE} in the script makes exactly one poll see no key. */
      return k == KRN_KEY_NONE ? 0 : k;
    }
    case KEYS_TERMINAL: {
      if (n_pending == 0) read_terminal(0);
      if (n_pending == 0) return 0;
      int k = pending[0];
      /* --n_pending runs before the size is worked out, so only the keys behind the first are
         moved. Example: with 3 pending, 2 are shifted down. */
      memmove(pending, pending + 1, (size_t)--n_pending * sizeof *pending);
      return k;
    }
    case KEYS_WINDOW:
      return krn_window_key_poll();
    default:
      return 0;
  }
}

static int source_wait(const char *why) {
  /* Output the program has written becomes visible before the wait blocks. */
  fflush(stdout);
  switch (key_source) {
    case KEYS_SCRIPT:
      /* A wait skips KRN_KEY_NONE entries, since they only stand for empty polls. */
      while (script_pos < script_len) {
        int k = script[script_pos++];
        if (k != KRN_KEY_NONE) return k;
      }
      krn_fatal(KRN_STATUS_NO_KEYS, "the program waits for a key (%s) but the key script is used up", why);
      return 0;
    case KEYS_TERMINAL:
      /* read_terminal(-1) blocks until a byte arrives; it gives 0 only when the read fails. */
      while (n_pending == 0)
        if (!read_terminal(-1)) krn_fatal(KRN_STATUS_NO_KEYS, "the terminal closed while the program waited for a key (%s)", why);
      /* source_poll takes the oldest pending key. */
      return source_poll();
    case KEYS_WINDOW:
      return krn_window_key_wait();
    default:
      krn_fatal(KRN_STATUS_NO_KEYS,
                "the program waits for a key (%s) but there is no key script and standard input is not a terminal",
                why);
      return 0;
  }
}

/* view: the keys of a replay come from its recording, and each key check
   is counted and recorded (frames.c); a wait is a frame point. */
static int replay_key(void) { return krn_replay_key(krn_key_checks()); }

static int replay_wait(const char *why) {
  int k = replay_key();
  /* 0 here means the recording has no key at this check, and a wait must get a key. */
  if (!k) krn_fatal(KRN_STATUS_NO_KEYS, "the program waits for a key (%s) but the recording has none here", why);
  return k;
}

/* Live and replayed keys alike pass through krn_key_checked. In a replay the key comes from the
   recording, looked up by the number krn_key_checks gives. */
int krn_key_peek(void) { return krn_key_checked(krn_replaying() ? replay_key() : source_peek()); }

int krn_key_poll(void) {
  krn_attention();
  return krn_key_checked(krn_replaying() ? replay_key() : source_poll());
}

int krn_key_wait(const char *why) {
  krn_attention();
  krn_frame_point();
  int k = krn_key_checked(krn_replaying() ? replay_wait(why) : source_wait(why));
  krn_view_person_waited();
  return k;
}

int krn_stdin_is_terminal(void) { return stdin_is_terminal; }

/* Only keys from 1 to 255 count as characters; any other code, such as KRN_KEY_NONE, gives 0. */
int _char(int key) { return key > 0 && key < 256 ? key : 0; }

/* ------------------------------------------------------------------------
   What is asked, shown on standard error when the keys come from the
   terminal, so that the person at the keyboard knows what to answer. */

void krn_keys_show(const char *text) {
  if (!krn_keys_interactive()) return;
  /* stdout is flushed first, so the question on stderr appears after the output already written. */
  fflush(stdout);
  fputs(text, stderr);
}
