// Words for people about a syntax error and an unclosed block: what was
// expected, spelled as the source spells it, and notes on habits that
// other BASICs have and this dialect does not.
#include "front/front.h"
#include "front/keyword_class.h"
#include "grammar.hpp"

namespace bas2c {

namespace {

bool is_keyword(int token) { return !keyword_word(token).empty(); }

// The first name of the line the error is on, lower-cased, if the line
// begins with one.
std::string_view line_head(const Front& f) { return f.line_head ? f.name(f.line_head) : std::string_view(); }

}  // namespace

std::string reference(const char* anchor) {
  return std::string(" (see \"Coming from other BASICs\" in the language reference, language.md#") + anchor + ")";
}

std::string token_for_people(int token) {
  switch (token) {
    case 0: return "the end of the input";
    case '\n': return "the end of the line";
    case T_VAR: return "a name";
    case T_LITERAL_INT: case T_LITERAL_LONG: case T_LITERAL_DOUBLE: return "a number";
    case T_LITERAL_STRING: return "a string";
    case T_LITERAL_CHAR: return "a character";
    case T_COMMENT: return "a comment";
    case T_FILENAME: return "a line marker";
    case T_NEQ: return "'<>'";
    case T_GE: return "'>='";
    case T_LE: return "'<='";
    default: break;
  }
  std::string_view word = keyword_word(token);
  if (!word.empty()) {
    std::string upper(word);
    upper_name(upper.data());
    return upper;
  }
  if (token > 0 && token < 256) return std::string("'") + static_cast<char>(token) + "'";
  return "a token";
}

namespace {

// The word operators are the keywords of the operator class, but NOT, which
// begins an operand rather than continuing one.
bool is_word_operator(int token) {
  static const struct {
    int token;
    int cls;
  } keywords[] = {
#define KEYWORD(word, token, cls) {T_##token, cls},
#include "front/keywords.def"
#undef KEYWORD
  };
  if (token == T_NOT) return false;
  for (const auto& k : keywords)
    if (k.token == token) return k.cls == OPERATOR;
  return false;
}

// An operator, or what continues an expression or a name: left out when
// the tokens that could stand somewhere are told, as anything written so
// far could go on with one of them.
bool continues(int token) {
  switch (token) {
    case '+': case '-': case '*': case '/': case '<': case '>': case '=': case '.': case '[': case '(':
    case T_NEQ: case T_GE: case T_LE: case T_COMMENT:
      return true;
    default:
      return is_word_operator(token);
  }
}

}  // namespace

void explain_syntax_error(Front& f, const SyntaxError& e, Failure& failure) {
  failure.where = e.where;
  bool name_expected = false;
  std::vector<int> told;
  for (int token : e.expected) {
    if (token == T_VAR) name_expected = true;
    if (!continues(token)) told.push_back(token);
  }
  std::string expected;
  for (size_t i = 0; i < told.size(); i++) {
    if (i) expected += i + 1 == told.size() ? " or " : ", ";
    expected += token_for_people(told[i]);
  }
  std::string found = token_for_people(e.token);
  if (name_expected && is_keyword(e.token)) {
    failure.words = found + " is a keyword and cannot name a variable";
    failure.notes.push_back({e.where, "a name that is a keyword needs another spelling" + reference("keywords-are-not-names")});
  } else if (!told.empty() && told.size() <= 4) {
    failure.words = "expected " + expected + ", not " + found;
  } else {
    failure.words = found + " is not expected here";
  }
  // Habits of other BASICs.
  std::string_view head = line_head(f);
  if (e.token == ':')
    failure.notes.push_back({e.where, "a line holds one statement; ':' only ends a label" + reference("no-colon")});
  else if (e.previous == T_NEXT && e.token == T_VAR)
    failure.notes.push_back({e.where, "NEXT is written without the loop variable's name" + reference("next-without-name")});
  else if (head == "rem")
    failure.notes.push_back({e.where, "a comment begins with an apostrophe; REM is a name here" + reference("comments")});
  else if (head == "let")
    failure.notes.push_back({e.where, "an assignment is written without LET" + reference("no-let")});
  else if (e.token == T_GOSUB || head == "return")
    failure.notes.push_back({e.where, "there is no GOSUB to a label and no RETURN: call a SUB" + reference("no-gosub-return")});
  else if (f.line_head_token == T_LITERAL_INT)
    failure.notes.push_back({e.where, "lines have no numbers; GOTO goes to a label" + reference("no-line-numbers")});
  if (f.scanner && f.scanner->unclosed_quote().line == e.where.line && e.where.line)
    failure.notes.push_back({f.scanner->unclosed_quote(), "this string has no closing quote on its line"});
}

void fail_unclosed(Front& f) {
  // The innermost open block; a branch of an IF stands for its IF.
  size_t at = f.blocks.size() - 1;
  Kind kind = f.blocks[at].kind;
  if (kind == K_THEN || kind == K_ELSEIF || kind == K_ELSE) kind = f.blocks[--at].kind;
  NodeRef node = f.blocks[at].node;
  const char* opened = "IF";
  const char* closer = "END IF";
  switch (kind) {
    case K_FOR: opened = "FOR"; closer = "NEXT"; break;
    case K_WHILE: opened = "WHILE"; closer = "WEND"; break;
    case K_TYPE: opened = "TYPE"; closer = "END TYPE"; break;
    case K_FUNCTION: {
      bool sub = f.program.procedures[ProcedureView(f.tree, node).procedure()].datatype == DT_VOID;
      opened = sub ? "SUB" : "FUNCTION";
      closer = sub ? "END SUB" : "END FUNCTION";
      break;
    }
    default: break;
  }
  try {
    fail_node(f, node, M_MISSING_END);
  } catch (Failure& failure) {
    failure.words = format_text("%s is not closed: %s is missing", opened, closer);
    throw;
  }
}

}  // namespace bas2c
