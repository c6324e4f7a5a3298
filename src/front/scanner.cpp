// The scanner: turns the source text into tokens, counts lines and knows
// the beginning of a line, where a line marker may stand.
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "front/front.h"
#include "grammar.hpp"

namespace bas2c {

namespace {

struct Keyword {
  const char* word;  // lower case
  int token;
};

// Every keyword of the dialect, with the token it gives.
const Keyword keywords[] = {
    {"abs", T_ABS}, {"acos", T_ACOS}, {"acosh", T_ACOSH}, {"actan", T_ACTAN},
    {"actanh", T_ACTANH}, {"all", T_ALL}, {"and", T_AND}, {"append", T_APPEND},
    {"archive", T_ARCHIVE}, {"as", T_AS}, {"asin", T_ASIN}, {"asinh", T_ASINH},
    {"atan", T_ATAN}, {"atanh", T_ATANH}, {"background", T_BACKGROUND}, {"beep", T_BEEP},
    {"black", T_BLACK}, {"call", T_CALL}, {"camera", T_CAMERA}, {"center", T_CENTER},
    {"char", T_CHAR}, {"circfill", T_CIRCFILL}, {"circle", T_CIRCLE}, {"close", T_CLOSE},
    {"cls", T_CLS}, {"collision", T_COLLISION}, {"cos", T_COS}, {"cosh", T_COSH},
    {"c_coords", T_C_COORDS}, {"c_strings", T_C_STRINGS}, {"dabs", T_DABS},
    {"dialog", T_DIALOG}, {"dim", T_DIM}, {"dkgrey", T_DKGREY}, {"double", T_DOUBLE},
    {"else", T_ELSE}, {"elseif", T_ELSEIF}, {"end", T_END}, {"endif", T_ENDIF},
    {"error", T_ERROR}, {"escape", T_ESCAPE}, {"exists", T_EXISTS}, {"exit", T_EXIT},
    {"exp", T_EXP}, {"filelist", T_FILELIST}, {"findfile", T_FINDFILE}, {"flip_x", T_FLIP_X},
    {"flip_y", T_FLIP_Y}, {"font", T_FONT}, {"for", T_FOR}, {"foreground", T_FOREGROUND},
    {"function", T_FUNCTION}, {"get", T_GET}, {"getchar", T_GETCHAR}, {"getkey", T_GETKEY},
    {"gosub", T_GOSUB}, {"goto", T_GOTO}, {"help", T_HELP}, {"if", T_IF}, {"ink", T_INK},
    {"input", T_INPUT}, {"inputxy", T_INPUTXY}, {"int", T_INT}, {"inv", T_INV},
    {"key", T_KEY}, {"keyclick", T_KEYCLICK}, {"left", T_LEFT}, {"len", T_LEN},
    {"line", T_LINE}, {"load", T_LOAD}, {"log", T_LOG}, {"log10", T_LOG10}, {"log2", T_LOG2},
    {"long", T_LONG}, {"ltgrey", T_LTGREY}, {"menu", T_MENU}, {"menuxy", T_MENUXY},
    {"mid", T_MID}, {"mod", T_MOD}, {"move", T_MOVE}, {"multitask", T_MULTITASK},
    {"music", T_MUSIC}, {"next", T_NEXT}, {"nextfile", T_NEXTFILE}, {"not", T_NOT},
    {"off", T_OFF}, {"on", T_ON}, {"open", T_OPEN}, {"option", T_OPTION}, {"or", T_OR},
    {"page", T_PAGE}, {"pagecopy", T_PAGECOPY}, {"paper", T_PAPER}, {"play", T_PLAY},
    {"point", T_POINT}, {"pow", T_POW}, {"pow2", T_POW2}, {"print", T_PRINT},
    {"printxy", T_PRINTXY}, {"program", T_PROGRAM}, {"put", T_PUT}, {"read", T_READ},
    {"rect", T_RECT}, {"rectfill", T_RECTFILL}, {"redraw", T_REDRAW}, {"remove", T_REMOVE},
    {"rename", T_RENAME}, {"right", T_RIGHT}, {"rnd", T_RND}, {"score", T_SCORE},
    {"sendmessage", T_SENDMESSAGE}, {"show", T_SHOW}, {"sin", T_SIN}, {"sinh", T_SINH},
    {"sprint", T_SPRINT}, {"sprite", T_SPRITE}, {"sprites", T_SPRITES},
    {"sprite_get", T_SPRITE_GET}, {"sqrt", T_SQRT}, {"sqr_pow", T_SQR_POW}, {"step", T_STEP},
    {"stop", T_STOP}, {"stringheight", T_STRINGHEIGHT}, {"stringwidth", T_STRINGWIDTH},
    {"sub", T_SUB}, {"talvex_coords", T_TALVEX_COORDS}, {"talvex_strings", T_TALVEX_STRINGS},
    {"tan", T_TAN}, {"then", T_THEN}, {"to", T_TO}, {"tocyid", T_TOCYID},
    {"tokenize", T_TOKENIZE}, {"touser", T_TOUSER}, {"type", T_TYPE}, {"usermenu", T_USERMENU},
    {"vibrate", T_VIBRATE}, {"wait", T_WAIT}, {"wend", T_WEND}, {"while", T_WHILE},
    {"white", T_WHITE}, {"word", T_WORD}, {"wrap", T_WRAP}, {"write", T_WRITE},
    // Keywords whose token has another name.
    {"byval", T_BY_VAL}, {"byref", T_BY_REF}, {"eof", T_BEOF}, {"true", T_KRN_TRUE},
    {"false", T_KRN_FALSE},
};

// The keywords that begin with 3D; they win over a number.
const Keyword keywords_3d[] = {
    {"3droom", T_D3ROOM}, {"3drooms", T_D3ROOMS}, {"3dsprite", T_D3SPRITE},
    {"3dsprites", T_D3SPRITES}, {"3dredraw", T_D3REDRAW}, {"3dwall", T_D3WALL},
    {"3dcollision", T_D3COLLISION}, {"3dmove", T_D3MOVE}, {"3drmove", T_D3RMOVE},
    {"3dget", T_D3GET},
};

constexpr size_t kLongestKeyword = 14;

// Keywords by length and three of their letters: a small open-addressing table
// built once; the scanner asks it for every word.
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

int keyword_token(std::string_view lower) {
  static const KeywordTable table;
  return table.find(lower);
}

bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_word_char(int c) { return is_letter(c) || is_digit(c) || c == '_'; }
int to_lower(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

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
  if (got == 0 && ferror(in_)) scanner_failure("bas2c: fatal error - read error on the input");
  return got;
}

size_t TextSource::read(std::string& buf, size_t max) {
  size_t n = std::min(max, text_.size() - pos_);
  buf.append(text_.data() + pos_, n);
  pos_ += n;
  return n;
}

// Buffer

void Scanner::refill() {
  if (pos_ > (1u << 16) && pos_ * 2 > buf_.size()) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  // A carriage return just before a line feed is not part of the text,
  // wherever it stands (in strings, comments and INLINE lines too), as in a
  // text-mode read: it is held back until the next byte is known.
  bool held_cr = !buf_.empty() && buf_.back() == '\r' && buf_.size() > pos_;
  size_t start = buf_.size();
  if (source_.read(buf_, 8192) == 0) {
    eof_ = true;
    return;
  }
  size_t from = held_cr ? start - 1 : start;
  size_t out = from;
  for (size_t i = from; i < buf_.size(); i++) {
    if (buf_[i] == '\r' && i + 1 < buf_.size() && buf_[i + 1] == '\n') continue;
    buf_[out++] = buf_[i];
  }
  buf_.resize(out);
}

// A token being matched has reached `length` characters.
void Scanner::check_length(size_t length) {
  if (length >= kMaxToken)
    scanner_failure(format_text("%s(%d): fatal scanner error - token too long (%zu characters or more)",
                                ctx_.file_name.c_str(), ctx_.line, kMaxToken)
                        .c_str());
}

// Looks at most one character past a token of the longest length allowed.
int Scanner::peek(size_t offset) {
  check_length(offset > 0 ? offset - 1 : 0);
  while (pos_ + offset >= buf_.size() || (!eof_ && pos_ + offset + 1 == buf_.size() && buf_.back() == '\r')) {
    if (eof_) return pos_ + offset < buf_.size() ? static_cast<unsigned char>(buf_[pos_ + offset]) : -1;
    refill();
  }
  return static_cast<unsigned char>(buf_[pos_ + offset]);
}

// Consumes `count` bytes; keeps them (without NULs) as the token text when
// asked, counts their line feeds and sets the beginning-of-line flag.
void Scanner::take(size_t count, bool keep_text) {
  if (keep_text) text_.clear();
  for (size_t i = 0; i < count; i++) {
    char c = buf_[pos_ + i];
    if (c == '\n' && ctx_.line < INT_MAX) ctx_.line++;  // a marker may set the largest line
    if (keep_text && c != '\0') text_.push_back(c);
  }
  bol_ = count > 0 && buf_[pos_ + count - 1] == '\n';
  pos_ += count;
}

// Tokens

int Scanner::next_token() {
  for (;;) {
    int c = peek(0);
    if (c < 0) return 0;
    if (is_letter(c)) return scan_word();
    if (is_digit(c)) return scan_number();
    switch (c) {
      case '.':
        if (is_digit(peek(1))) return scan_number();
        take(1, false);
        return '.';
      case '\'': {
        int t = scan_to_line_end(1, T_COMMENT);
        if (t) return t;
        break;
      }
      case '\\': {
        int t = scan_char_literal();
        if (t) return t;
        break;
      }
      case '"': {
        int t = scan_string();
        if (t) return t;
        break;
      }
      case '@':
        if (bol_) return scan_line_marker();
        take(1, false);
        return '@';
      case '+': case '-': case '*': case '/': case '=': case '(': case ')':
      case '[': case ']': case ',': case '#': case ':':
        take(1, false);
        return c;
      case '>':
        if (peek(1) == '=') {
          take(2, false);
          return T_GE;
        }
        take(1, false);
        return '>';
      case '<':
        if (peek(1) == '=') {
          take(2, false);
          return T_LE;
        }
        if (peek(1) == '>') {
          take(2, false);
          return T_NEQ;
        }
        take(1, false);
        return '<';
      case ' ': {
        int t = scan_blanks();
        if (t) return t;
        continue;
      }
      case '\n':
        take(1, false);
        return '\n';
      default:
        break;
    }
    take(1, false);  // a character that starts no token
  }
}

int Scanner::scan_word() {
  size_t n = 1;
  while (is_word_char(peek(n))) check_length(++n);
  if (n <= kLongestKeyword) {
    char lower[kLongestKeyword];
    for (size_t i = 0; i < n; i++) lower[i] = static_cast<char>(to_lower(buf_[pos_ + i]));
    std::string_view word(lower, n);
    if ((word == "inline" || word == "outline") && peek(n) == ' ') {
      int t = scan_to_line_end(n + 1, word == "inline" ? T_INLINE : T_OUTLINE);
      if (t) return t;
    }
    if (int t = keyword_token(word)) {
      take(n, false);
      return t;
    }
  }
  take(n, true);
  return T_VAR;
}

int Scanner::scan_number() {
  if (peek(0) == '3' && to_lower(peek(1)) == 'd') {
    int best = 0;
    size_t best_len = 0;
    for (const Keyword& k : keywords_3d) {
      size_t len = strlen(k.word);
      size_t i = 2;
      while (i < len && to_lower(peek(i)) == k.word[i]) i++;
      if (i == len && len > best_len) {
        best = k.token;
        best_len = len;
      }
    }
    if (best) {
      take(best_len, false);
      return best;
    }
  }
  size_t n = 0;
  while (is_digit(peek(n))) check_length(++n);
  if (peek(n) == '.' && is_digit(peek(n + 1))) {
    n += 2;
    check_length(n);
    while (is_digit(peek(n))) check_length(++n);
    take(n, true);
    return T_LITERAL_DOUBLE;
  }
  take(n, true);
  return T_LITERAL_INT;
}

// COMMENT, INLINE and OUTLINE run to the next line feed, which they
// include. Without one a comment does not match, while an INLINE or OUTLINE
// line runs to the end of the input and is taken as if a line feed ended it.
int Scanner::scan_to_line_end(size_t from, int token) {
  size_t n = from;
  int c;
  while ((c = peek(n)) >= 0 && c != '\n') check_length(++n);
  if (c < 0) {
    if (token == T_COMMENT) return 0;
    take(n, true);
    text_.push_back('\n');
    return token;
  }
  check_length(n + 1);
  take(n + 1, token != T_COMMENT);
  return token;
}

int Scanner::scan_string() {
  size_t n = 1;
  int c;
  while ((c = peek(n)) >= 0 && c != '"' && c != '\n') check_length(++n);
  if (c != '"') return 0;
  check_length(n + 1);
  take(n + 1, true);
  return T_LITERAL_STRING;
}

int Scanner::scan_char_literal() {
  int c = peek(1);
  if (c < 0 || c == '\\' || c == '\n' || c == '\0' || peek(2) != '\\') return 0;
  pos_++;
  take(1, true);
  pos_++;
  bol_ = false;
  return T_LITERAL_CHAR;
}

int Scanner::scan_line_marker() {
  size_t n = 1;
  while (is_word_char(peek(n))) check_length(++n);
  if (peek(n) != '.') {
    take(1, false);
    return '@';
  }
  check_length(++n);
  while (is_word_char(peek(n))) check_length(++n);
  take(n, true);
  return T_FILENAME;
}

// Blanks before a line feed belong to the line-end token; other blanks
// are skipped.
int Scanner::scan_blanks() {
  size_t n = 1;
  while (peek(n) == ' ') check_length(++n);
  if (peek(n) == '\n') {
    check_length(n + 1);
    take(n + 1, false);
    return '\n';
  }
  take(n, false);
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

void apply_line_marker(Context& ctx, const char* filename, const char* lineno) {
  ctx.file_name = filename[0] ? filename + 1 : filename;
  long v = strtol(lineno, nullptr, 10);
  ctx.line = v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

const char* prepare_string_literal(Context& ctx, const char* text) {
  if (ctx.opt.c_strings == 1) return text;
  std::string out;
  for (const char* p = text; *p; p++) {
    out.push_back(*p);
    if (*p == '\\') out.push_back('\\');
  }
  return ctx.copy(out);
}

}  // namespace bas2c
