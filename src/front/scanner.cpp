// The scanner: turns the source text into tokens, counts lines and knows
// the beginning of a line, where a line marker may stand. A table of
// character classes chooses the form each token may take; the text of the
// current line is always in the buffer, so the forms scan it directly.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "front/front.h"
#include "grammar.hpp"

namespace bas2c {

namespace {

// A failure of the scanner or of its input, at a token's place.
[[noreturn]] void fail_input(Message m, Position where, const char* file, int line, ...) {
  va_list args;
  va_start(args, line);
  fail_with(m, file, line, 0, where, args);
}

// The class of each byte: which token form it may begin.
enum CharClass : uint8_t {
  C_OTHER,      // starts no token: skipped
  C_LETTER,     // a name or a keyword
  C_DIGIT,      // a number, or a 3D keyword
  C_BLANK,      // a space
  C_LINE_FEED,  // the line end
  C_SINGLE,     // a token of its own: + - * / = ( ) [ ] , # :
  C_LESS,       // < <= <>
  C_GREATER,    // > >=
  C_DOT,        // . or a number
  C_APOSTROPHE, // a comment
  C_QUOTE,      // a string
  C_BACKSLASH,  // a character literal
  C_AT,         // a line marker, or the at sign
};

constexpr uint8_t kWord = 1;  // flag: a letter, digit or underscore

struct Classes {
  CharClass of[256];
  uint8_t flags[256];
  constexpr Classes() : of(), flags() {
    for (int c = 'a'; c <= 'z'; c++) of[c] = of[c - 'a' + 'A'] = C_LETTER;
    for (int c = '0'; c <= '9'; c++) of[c] = C_DIGIT;
    of[int(' ')] = C_BLANK;
    of[int('\n')] = C_LINE_FEED;
    for (char c : {'+', '-', '*', '/', '=', '(', ')', '[', ']', ',', '#', ':'}) of[int(c)] = C_SINGLE;
    of[int('<')] = C_LESS;
    of[int('>')] = C_GREATER;
    of[int('.')] = C_DOT;
    of[int('\'')] = C_APOSTROPHE;
    of[int('"')] = C_QUOTE;
    of[int('\\')] = C_BACKSLASH;
    of[int('@')] = C_AT;
    for (int c = 0; c < 256; c++)
      if (of[c] == C_LETTER || of[c] == C_DIGIT || c == '_') flags[c] = kWord;
  }
};
constexpr Classes classes;

bool is_word(unsigned char c) { return classes.flags[c] & kWord; }
bool is_digit(unsigned char c) { return classes.of[c] == C_DIGIT; }
char lower(unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); }

struct Keyword {
  const char* word;  // lower case
  int token;
};

const Keyword keywords[] = {
#define KEYWORD(word, token, cls) {word, T_##token},
#include "front/keywords.def"
#undef KEYWORD
};

constexpr size_t kLongestKeyword = 14;

// Keywords by length and three of their letters: a small open-addressing
// table built once; the scanner asks it for every word.
class KeywordTable {
 public:
  KeywordTable() {
    for (const Keyword& k : keywords) {
      std::string_view w(k.word);
      size_t i = slot(w);
      while (entries_[i].word) i = (i + 1) % kSize;
      entries_[i] = {k.word, static_cast<uint8_t>(w.size()), k.token};
    }
  }
  int find(std::string_view word) const {
    for (size_t i = slot(word); entries_[i].word; i = (i + 1) % kSize) {
      const Entry& e = entries_[i];
      if (e.size == word.size() && memcmp(e.word, word.data(), word.size()) == 0) return e.token;
    }
    return 0;
  }

 private:
  static constexpr size_t kSize = 512;
  struct Entry {
    const char* word = nullptr;
    uint8_t size = 0;
    int token = 0;
  };
  static size_t slot(std::string_view w) {
    return (w.size() * 131 + static_cast<unsigned char>(w.front()) * 31 + static_cast<unsigned char>(w.back()) * 7 +
            static_cast<unsigned char>(w[w.size() / 2])) %
           kSize;
  }
  Entry entries_[kSize];
};

const KeywordTable& keyword_table() {
  static const KeywordTable table;
  return table;
}

}  // namespace

std::string_view keyword_word(int token) {
  for (const Keyword& k : keywords)
    if (k.token == token) return k.word;
  return {};
}

int keyword_token(std::string_view lower_word) {
  return lower_word.empty() || lower_word.size() > kLongestKeyword ? 0 : keyword_table().find(lower_word);
}

// Sources

StreamSource::StreamSource(FILE* in) : in_(in), terminal_(isatty(fileno(in)) != 0) {}

size_t StreamSource::read(std::string& buf, size_t max) {
  size_t got = 0;
  if (terminal_) {
    int c;
    while (got < max && (c = getc(in_)) != EOF) {
      buf.push_back(static_cast<char>(c));
      got++;
      if (c == '\n') break;
    }
  } else {
    size_t old = buf.size();
    buf.resize(old + max);
    got = fread(buf.data() + old, 1, max, in_);
    buf.resize(old + got);
  }
  if (got == 0 && ferror(in_)) fail_input(M_READ_ERROR, Position{}, "", 0);
  return got;
}

size_t TextSource::read(std::string& buf, size_t max) {
  size_t n = std::min(max, text_.size() - pos_);
  buf.append(text_.data() + pos_, n);
  pos_ += n;
  return n;
}

// The buffer

Scanner::Scanner(Context& ctx, Source& source, uint64_t start)
    : ctx_(ctx), source_(source), consumed_(start), line_start_(start) {}

// The end of the text that is known: a carriage return read last is held
// back until the byte after it shows whether it ends a line.
size_t Scanner::known_end() const { return held_cr_ ? buf_.size() - 1 : buf_.size(); }

void Scanner::refill() {
  if (pos_ > (1u << 16) && pos_ * 2 > buf_.size()) {
    buf_.erase(0, pos_);
    consumed_ += pos_;
    searched_ -= std::min(searched_, pos_);
    pos_ = 0;
  }
  size_t start = known_end();
  if (source_.read(buf_, 8192) == 0) {
    eof_ = true;
    held_cr_ = false;
    return;
  }
  // A carriage return just before a line feed is not part of the text,
  // wherever it stands (in strings, comments and INLINE lines too), as in a
  // text-mode read.
  char* text = buf_.data();
  size_t size = buf_.size();
  const void* cr = memchr(text + start, '\r', size - start);
  if (cr) {
    size_t out = static_cast<size_t>(static_cast<const char*>(cr) - text);
    for (size_t i = out; i < size; i++) {
      if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n') continue;
      text[out++] = text[i];
    }
    buf_.resize(out);
  }
  held_cr_ = !buf_.empty() && buf_.back() == '\r';
}

// Makes the text from pos_ on known up to and including the next line
// feed, or to the end of the input, or far enough that any token starting
// before safe_ is either whole or too long. False at the end of the input.
bool Scanner::ensure_line() {
  for (;;) {
    size_t end = known_end();
    if (searched_ < pos_) searched_ = pos_;
    if (const void* nl = memchr(buf_.data() + searched_, '\n', end - searched_)) {
      limit_ = static_cast<size_t>(static_cast<const char*>(nl) - buf_.data()) + 1;
      safe_ = limit_;
      return true;
    }
    searched_ = end;
    if (eof_) {
      limit_ = safe_ = end;
      return pos_ < end;
    }
    if (end - pos_ >= 2 * (kMaxToken + 1)) {
      limit_ = end;
      safe_ = end - (kMaxToken + 1);
      return true;
    }
    refill();
  }
}

void Scanner::check_length(size_t length) {
  if (length >= kMaxToken)
    fail_input(M_TOKEN_TOO_LONG, token_, ctx_.file_name.c_str(), ctx_.line, kMaxToken);
}

// Consumes `count` bytes of which the last is or is not a line feed.
void Scanner::advance(size_t count) {
  pos_ += count;
  bol_ = buf_[pos_ - 1] == '\n';
  if (bol_) {
    if (ctx_.line < INT_MAX) ctx_.line++;  // a marker may set the largest line
    line_start_ = consumed_ + pos_;
  }
}

// Keeps `count` bytes from pos_ as the token text, without NUL bytes.
void Scanner::keep_text(size_t count) {
  const char* p = buf_.data() + pos_;
  text_.assign(p, count);
  if (memchr(p, '\0', count)) text_.erase(std::remove(text_.begin(), text_.end(), '\0'), text_.end());
}

// Tokens

int Scanner::next_token() {
  // Characters skipped since the last token: an endless run of them (a
  // device of zeros) ends the scan like a token that grows too long.
  size_t skipped = 0;
  for (;;) {
    if (skipped >= kMaxToken)
      fail_input(M_NO_TOKEN_RUN, token_, ctx_.file_name.c_str(), ctx_.line, kMaxToken);
    bool more = pos_ < safe_ || ensure_line();
    token_start_ = consumed_ + pos_;
    token_ = {ctx_.file, static_cast<uint32_t>(ctx_.line), static_cast<uint32_t>(token_start_ - line_start_ + 1), 0,
              token_start_};
    if (!more) return 0;
    const unsigned char c = static_cast<unsigned char>(buf_[pos_]);
    switch (classes.of[c]) {
      case C_LETTER:
        return scan_word();
      case C_DIGIT:
        return scan_number();
      case C_BLANK:
        // One blank between two tokens is the common case.
        if (pos_ + 1 < limit_ && classes.of[static_cast<unsigned char>(buf_[pos_ + 1])] > C_LINE_FEED) {
          pos_++;
          bol_ = false;
          continue;
        }
        if (int t = scan_blanks()) return t;
        skipped++;
        continue;
      case C_LINE_FEED:
        advance(1);
        return '\n';
      case C_SINGLE:
        advance(1);
        return c;
      case C_LESS:
        if (pos_ + 1 < limit_ && buf_[pos_ + 1] == '=') return advance(2), T_LE;
        if (pos_ + 1 < limit_ && buf_[pos_ + 1] == '>') return advance(2), T_NEQ;
        advance(1);
        return '<';
      case C_GREATER:
        if (pos_ + 1 < limit_ && buf_[pos_ + 1] == '=') return advance(2), T_GE;
        advance(1);
        return '>';
      case C_DOT:
        if (pos_ + 1 < limit_ && is_digit(static_cast<unsigned char>(buf_[pos_ + 1]))) return scan_number();
        advance(1);
        return '.';
      case C_APOSTROPHE:
        if (int t = scan_to_line_end(1, T_COMMENT)) return t;
        break;
      case C_QUOTE:
        if (int t = scan_string()) return t;
        break;
      case C_BACKSLASH:
        if (int t = scan_char_literal()) return t;
        break;
      case C_AT:
        if (bol_) return scan_line_marker();
        advance(1);
        return '@';
      case C_OTHER:
        break;
    }
    note_skipped(c);
    advance(1);  // a character that starts no token
    skipped++;
  }
}

// A character that other BASICs read and this dialect skips: a warning
// for people, a few at most.
void Scanner::note_skipped(unsigned char c) {
  constexpr int kMostWarnings = 10;
  if ((c != ';' && c != '$') || skip_warnings_ >= kMostWarnings) return;
  Position at = token_;
  at.length = 1;
  if (c == ';') {
    ctx_.warnings.push_back({at, "';' is no separator and is skipped (PRINT items are separated by ',')" + reference("print-separators")});
  } else if (pos_ > 0 && is_word(static_cast<unsigned char>(buf_[pos_ - 1]))) {
    ctx_.warnings.push_back({at, "'$' is skipped: a name has no type suffix" + reference("no-type-suffixes")});
  } else {
    return;
  }
  skip_warnings_++;
}

// The length of the run of word characters from pos_ + from.
size_t Scanner::word_run(size_t from) const {
  size_t n = from;
  while (pos_ + n < limit_ && is_word(static_cast<unsigned char>(buf_[pos_ + n]))) n++;
  return n;
}

int Scanner::scan_word() {
  // The word lower-cased, in one pass; a word as long as a token may be
  // stops the copy, and check_length reports it.
  const char* p = buf_.data() + pos_;
  size_t max = std::min(limit_ - pos_, kMaxToken);
  char* w = lowered_;
  size_t n = 1;
  w[0] = lower(static_cast<unsigned char>(p[0]));
  while (n < max && is_word(static_cast<unsigned char>(p[n]))) {
    w[n] = lower(static_cast<unsigned char>(p[n]));
    n++;
  }
  check_length(n);
  lowered_size_ = n;
  if (n <= kLongestKeyword) {
    std::string_view word(w, n);
    if ((word == "inline" || word == "outline") && n < limit_ - pos_ && p[n] == ' ')
      return scan_to_line_end(n + 1, word == "inline" ? T_INLINE : T_OUTLINE);
    if (int t = keyword_table().find(word)) {
      advance(n);
      return t;
    }
  }
  advance(n);
  return T_VAR;
}

int Scanner::scan_number() {
  // The keywords that begin with 3D win over a number.
  if (buf_[pos_] == '3' && pos_ + 1 < limit_ && lower(static_cast<unsigned char>(buf_[pos_ + 1])) == 'd') {
    size_t n = word_run(2);
    size_t best = 0;
    int token = 0;
    char word[kLongestKeyword];
    for (size_t len = std::min(n, kLongestKeyword); len > 2 && !token; len--) {
      for (size_t i = 0; i < len; i++) word[i] = lower(static_cast<unsigned char>(buf_[pos_ + i]));
      token = keyword_table().find(std::string_view(word, len));
      best = len;
    }
    if (token) {
      advance(best);
      return token;
    }
  }
  size_t n = 0;
  while (pos_ + n < limit_ && is_digit(static_cast<unsigned char>(buf_[pos_ + n]))) n++;
  int token = T_LITERAL_INT;
  if (pos_ + n + 1 < limit_ && buf_[pos_ + n] == '.' && is_digit(static_cast<unsigned char>(buf_[pos_ + n + 1]))) {
    n += 2;
    while (pos_ + n < limit_ && is_digit(static_cast<unsigned char>(buf_[pos_ + n]))) n++;
    token = T_LITERAL_DOUBLE;
  }
  check_length(n);
  keep_text(n);
  advance(n);
  return token;
}

// COMMENT, INLINE and OUTLINE run to the next line feed, which they
// include. Without one a comment does not match, while an INLINE or OUTLINE
// line runs to the end of the input and is taken as if a line feed ended it.
int Scanner::scan_to_line_end(size_t from, int token) {
  size_t n = limit_ - pos_;  // the line, with its line feed if it has one
  bool ended = buf_[limit_ - 1] == '\n';
  if (!ended && limit_ == known_end() && !eof_) n = std::max(n, kMaxToken);  // a line longer than a token can be
  check_length(std::max(n, from));
  if (!ended) {
    if (token == T_COMMENT) return 0;
    keep_text(n);
    text_.push_back('\n');
    pos_ += n;
    bol_ = false;
    return token;
  }
  if (token != T_COMMENT) keep_text(n);
  advance(n);
  return token;
}

int Scanner::scan_string() {
  size_t n = 1;
  while (pos_ + n < limit_ && buf_[pos_ + n] != '"' && buf_[pos_ + n] != '\n') n++;
  check_length(n);
  if (pos_ + n >= limit_ || buf_[pos_ + n] != '"') {
    unclosed_quote_ = token_;
    unclosed_quote_.length = 1;
    return 0;
  }
  check_length(n + 1);
  keep_text(n + 1);
  advance(n + 1);
  return T_LITERAL_STRING;
}

int Scanner::scan_char_literal() {
  if (pos_ + 2 >= limit_) return 0;
  char c = buf_[pos_ + 1];
  if (c == '\\' || c == '\n' || c == '\0' || buf_[pos_ + 2] != '\\') return 0;
  text_.assign(1, c);
  advance(3);
  return T_LITERAL_CHAR;
}

int Scanner::scan_line_marker() {
  size_t n = word_run(1);
  check_length(n);
  if (pos_ + n >= limit_ || buf_[pos_ + n] != '.') {
    advance(1);
    return '@';
  }
  n = word_run(n + 1);
  check_length(n);
  keep_text(n);
  advance(n);
  return T_FILENAME;
}

// Blanks before a line feed belong to the line-end token; other blanks
// are skipped.
int Scanner::scan_blanks() {
  size_t n = 1;
  while (pos_ + n < limit_ && buf_[pos_ + n] == ' ') n++;
  check_length(n);
  if (pos_ + n < limit_ && buf_[pos_ + n] == '\n') {
    check_length(n + 1);
    advance(n + 1);
    return '\n';
  }
  advance(n);
  return 0;
}

// Text operations

char* lower_name(char* text) {
  for (char* p = text; *p; p++)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p + ('a' - 'A'));
  return text;
}

char* upper_name(char* text) {
  for (char* p = text; *p; p++)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - ('a' - 'A'));
  return text;
}

Position Scanner::token_position() const {
  Position p = token_;
  // A token that ends its line takes its length up to the line end.
  uint64_t end = consumed_ + pos_;
  if (bol_ && end > token_start_) end--;
  p.length = static_cast<uint32_t>(std::min<uint64_t>(end - token_start_, UINT32_MAX));
  return p;
}

// The last word scanned is a name: lowered_ holds it lower-cased.
uint32_t Scanner::name_id() { return ctx_.names.intern(std::string_view(lowered_, lowered_size_)); }

void apply_line_marker(Context& ctx, std::string_view filename, std::string_view lineno) {
  ctx.enter_file(filename.empty() ? std::string() : std::string(filename.substr(1)));
  long v = strtol(std::string(lineno).c_str(), nullptr, 10);
  ctx.line = v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

}  // namespace bas2c
