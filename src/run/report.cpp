// Checked runs: the sanitizers' settings, and their reports turned into
// one message in BASIC words at the BASIC line, with the procedures that
// led there.
//
// The C text has a line directive before each statement, so the reports
// name BASIC lines; what they say of C (an index out of bounds for type
// 'int [11]', a heap region of 44 bytes, a global variable 'small') is
// told of the BASIC array or string, whose name is found in the C text at
// the place reported and spelled as the BASIC line spells it.
#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <sstream>

#include "run/run.h"

namespace fs = std::filesystem;

namespace bas2c_run {
namespace {

constexpr size_t kMostBacktraceLines = 12;  // lines of the backtrace shown at most

// A frame of a stack the report shows: the C function and its place.
struct Frame {
  std::string function;  // the C name
  std::string file;      // as the report names it
  int line = 0;          // 0: not known
};

// The report's lines, and its stacks, innermost frame first.
struct Report {
  std::vector<std::string> lines;          // every line
  std::vector<std::vector<Frame>> stacks;  // each run of frame lines
};

Report read_report(const std::string& text) {
  static const std::regex frame(R"(^\s*#\d+ 0x[0-9a-f]+ in (\S+) (.*?)(?::(\d+))?(?::\d+)?$)");
  Report r;
  std::istringstream in(text);
  std::string line;
  bool in_stack = false;
  while (std::getline(in, line)) {
    r.lines.push_back(line);
    std::smatch m;
    if (std::regex_match(line, m, frame)) {
      if (!in_stack) r.stacks.emplace_back();
      r.stacks.back().push_back({m[1], m[2], m[3].matched ? std::stoi(m[3]) : 0});
      in_stack = true;
    } else {
      in_stack = false;
    }
  }
  return r;
}

// The first match of `pattern` in the report's lines.
bool find_line(const Report& r, const std::regex& pattern, std::smatch& m) {
  for (const std::string& line : r.lines)
    if (std::regex_search(line, m, pattern)) return true;
  return false;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// ---------------------------------------------------------------- the program's texts

// The BASIC program and its translation, and where the report's places
// lie in them.
class Program {
 public:
  Program(const std::string& c_text, const std::string& source, const std::string& name)
      : c_lines_(split_lines(c_text)), basic_(split_lines(source)), name_(name), canonical_(canonical(name)) {}

  const std::string& name() const { return name_; }

  // The file of a report is the BASIC file: as the line directives name
  // it, or as the debugging information completes that name.
  bool is_basic_file(const std::string& file) const { return file == name_ || canonical(file) == canonical_; }

  std::vector<const Frame*> basic_frames(const std::vector<Frame>& stack) const {
    std::vector<const Frame*> frames;
    for (const Frame& f : stack)
      if (f.line > 0 && is_basic_file(f.file)) frames.push_back(&f);
    return frames;
  }

  // The line heads a SUB or FUNCTION: a frame there has only just been entered.
  bool is_head(int line) const {
    static const std::regex head(R"(^\s*(FUNCTION|SUB)\s+\w)", std::regex::icase);
    return std::regex_search(basic_line(line), head);
  }

  // The C lines the compiler places at BASIC line `line`: the line
  // directive names the next line, and the lines after it follow on.
  std::vector<std::string> c_lines_at(int line) const {
    static const std::regex directive(R"re(^#line (\d+) "(.*)"\s*$)re");
    std::vector<std::string> found;
    long presumed = 0;
    bool basic = false;
    for (const std::string& text : c_lines_) {
      std::smatch m;
      if (std::regex_match(text, m, directive)) {
        presumed = std::stol(m[1]);
        basic = is_basic_file(m[2]);
        continue;
      }
      if (basic && presumed == line) found.push_back(text);
      presumed++;
    }
    return found;
  }

  // The declaration of the C name: "int v[11];", "struct t  me;", "int *v;".
  std::string declaration_of(const std::string& c_name) const {
    const std::regex declared("^\\s*(?:static\\s+)?(\\w+(?:\\s+\\w+)?)\\s*\\**\\s*" + c_name + "\\s*[\\[;=]");
    for (const std::string& text : c_lines_) {
      std::smatch m;
      if (std::regex_search(text, m, declared) && m[1] != "return") return m[0];
    }
    return "";
  }

  // The size of one element of the array c_name in bytes, 0 when not known.
  size_t element_size(const std::string& c_name) const {
    static const std::map<std::string, size_t> sizes = {
        {"int", 4}, {"short", 4}, {"fixed", 4}, {"long", 8}, {"char", 1}};
    std::istringstream words(declaration_of(c_name));
    std::string type;
    words >> type;
    const auto it = sizes.find(type);
    return it == sizes.end() ? 0 : it->second;
  }

  bool is_record(const std::string& c_name) const { return declaration_of(c_name).find("struct ") != std::string::npos; }

  // The BASIC line `line`, "" when there is none.
  const std::string& basic_line(int line) const {
    static const std::string none;
    return line >= 1 && static_cast<size_t>(line) <= basic_.size() ? basic_[line - 1] : none;
  }

  // Where the C name (a.b for a member) is written on the BASIC line, 1
  // for the first column; with `subscripted`, where it is followed by a
  // subscript first. 0 when it is not there.
  size_t column_of(const std::string& c_name, int line, bool subscripted) const {
    const std::string text = lower(basic_line(line)), name = lower(c_name);
    size_t first = 0;
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
      const size_t end = at + name.size();
      if ((at > 0 && is_name_char(text[at - 1])) || (end < text.size() && is_name_char(text[end]))) continue;
      if (!first) first = at + 1;
      const size_t next = text.find_first_not_of(" \t", end);
      if (!subscripted || (next != std::string::npos && text[next] == '[')) return at + 1;
    }
    return first;
  }

  // The C name as the BASIC program spells it: on the line, else in a
  // DIM, else as it is.
  std::string spelled(const std::string& c_name, int line) const {
    if (size_t column = column_of(c_name, line, false)) return basic_line(line).substr(column - 1, c_name.size());
    for (size_t i = 0; i < basic_.size(); i++)
      if (lower(basic_[i]).find("dim") != std::string::npos)
        if (size_t column = column_of(c_name, static_cast<int>(i + 1), false))
          return basic_[i].substr(column - 1, c_name.size());
    return c_name;
  }

  // "FUNCTION Fib" or "SUB Greet" as the BASIC program heads it, "main"
  // for the main program, else the C name.
  std::string procedure(const std::string& c_function) const {
    if (c_function == "main") return "main";
    const std::regex head("^\\s*(FUNCTION|SUB)\\s+(" + c_function + ")\\b", std::regex::icase);
    for (const std::string& text : basic_) {
      std::smatch m;
      if (std::regex_search(text, m, head)) {
        std::string kind = m[1];
        for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return kind + " " + m[2].str();
      }
    }
    return c_function;
  }

 private:
  static std::string canonical(const std::string& file) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(file, ec);
    return ec ? file : p.string();
  }

  std::vector<std::string> c_lines_;  // the C text's lines
  std::vector<std::string> basic_;    // the BASIC text's lines
  std::string name_;                  // the BASIC file as given
  std::string canonical_;             // its canonical path
};

// ---------------------------------------------------------------- names in the C text

// The array subscripted at `column` (1 for the first) of a C line: the
// innermost bracket open there, or the one that starts there, and the
// name before it ("v", "me.name", "g" of g[i][j]); "" when there is none.
std::string subscripted_at(const std::string& c_line, size_t column) {
  if (column < 1 || column > c_line.size()) return "";
  std::vector<size_t> open;
  for (size_t i = 0; i < column - 1; i++) {
    if (c_line[i] == '[') open.push_back(i);
    if (c_line[i] == ']' && !open.empty()) open.pop_back();
  }
  size_t bracket = c_line[column - 1] == '[' ? column - 1 : open.empty() ? std::string::npos : open.back();
  if (bracket == std::string::npos) return "";
  // g[i][j]: back to the first subscript.
  while (bracket > 0 && c_line[bracket - 1] == ']') {
    int depth = 0;
    size_t i = bracket - 1;
    for (;; i--) {
      if (c_line[i] == ']') depth++;
      if (c_line[i] == '[' && --depth == 0) break;
      if (i == 0) return "";
    }
    bracket = i;
  }
  size_t start = bracket;
  while (start > 0 && (is_name_char(c_line[start - 1]) || c_line[start - 1] == '.')) start--;
  return c_line.substr(start, bracket - start);
}

// The names subscripted anywhere on the C lines.
std::vector<std::string> subscripted_names(const std::vector<std::string>& c_lines) {
  std::vector<std::string> names;
  for (const std::string& line : c_lines)
    for (size_t i = 0; i < line.size(); i++)
      if (line[i] == '[') {
        const std::string name = subscripted_at(line, i + 1);
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
  return names;
}

// The dynamic array the C lines make: "v" of "v=(int *)calloc(...)".
std::string allocated_name(const std::vector<std::string>& c_lines) {
  static const std::regex made(R"((\w+)=\([^)]*\)calloc\()");
  for (const std::string& line : c_lines) {
    std::smatch m;
    if (std::regex_search(line, m, made)) return m[1];
  }
  return "";
}

// ---------------------------------------------------------------- the fault

// A fault in BASIC words, where it happened, and the stack that led there.
struct Fault {
  std::string words;                 // "division by zero"
  int line = 0;                      // the BASIC line, 0 when not known
  size_t column = 0;                 // the BASIC column, 0 when not known
  std::string file;                  // the file the report names there
  const std::vector<Frame>* stack = nullptr;  // the fault's stack, when there is one
  bool by_call = false;              // the call made it: a frame just entered is left out
};

// The BASIC frames of the fault's stack, innermost first; for a fault of
// the call itself, without the procedure it was entering.
std::vector<const Frame*> fault_frames(const Program& p, const Fault& f) {
  if (!f.stack) return {};
  std::vector<const Frame*> frames = p.basic_frames(*f.stack);
  if (f.by_call && frames.size() > 1 && p.is_head(frames.front()->line)) frames.erase(frames.begin());
  return frames;
}

// "index 11 is outside V (0 to 10)" from the byte offset of the access
// from the array's start and its size in bytes; without the numbers when
// an element's size is not known.
std::string index_words(const Program& p, const std::string& c_name, int line, long offset, long size) {
  if (c_name.empty()) return "an index is outside its array";
  const std::string name = p.spelled(c_name, line);
  const long element = static_cast<long>(p.element_size(c_name));
  if (element == 0 || size % element != 0) return "an index is outside " + name;
  const long index = offset >= 0 ? offset / element : -((-offset + element - 1) / element);
  return "index " + std::to_string(index) + " is outside " + name + " (0 to " + std::to_string(size / element - 1) +
         ")";
}

// Where a fault happened: its stack's innermost BASIC frame.
void place_at_stack(const Program& p, const Report& r, size_t stack, Fault& f) {
  if (stack >= r.stacks.size()) return;
  f.stack = &r.stacks[stack];
  const std::vector<const Frame*> frames = fault_frames(p, f);
  if (frames.empty()) return;
  f.line = frames.front()->line;
  f.file = frames.front()->file;
}

// The array an ASan overflow names, with the access's offset from its
// start and its size: a global, a local of a frame, or a dynamic array
// (named by the DIM that made it, or by the one dynamic array the line
// subscripts).
bool overflowed_array(const Program& p, const Report& r, const Fault& f, std::string& c_name, long& offset,
                      long& size) {
  std::smatch m;
  static const std::regex global(R"(is located (\d+) bytes (to the (left|right) of|inside of) global variable '(\w+)'.* of size (\d+))");
  static const std::regex local(R"(\[(\d+), (\d+)\) '(\w+)'.*<== Memory access at offset (\d+))");
  static const std::regex heap(R"(is located (\d+) bytes (to the (left|right) of|inside of) (\d+)-byte region)");
  if (find_line(r, global, m)) {
    c_name = m[4];
    size = std::stol(m[5]);
    offset = m[3] == "left" ? -std::stol(m[1]) : m[3] == "right" ? size + std::stol(m[1]) : std::stol(m[1]);
    return true;
  }
  if (find_line(r, local, m)) {
    c_name = m[3];
    size = std::stol(m[2]) - std::stol(m[1]);
    offset = std::stol(m[4]) - std::stol(m[1]);
    return true;
  }
  if (!find_line(r, heap, m)) return false;
  size = std::stol(m[4]);
  offset = m[3] == "left" ? -std::stol(m[1]) : m[3] == "right" ? size + std::stol(m[1]) : std::stol(m[1]);
  // The stack after the fault's is the allocation's: its BASIC line is the DIM.
  for (size_t s = 1; s < r.stacks.size() && c_name.empty(); s++) {
    const std::vector<const Frame*> frames = p.basic_frames(r.stacks[s]);
    if (!frames.empty()) c_name = allocated_name(p.c_lines_at(frames.front()->line));
  }
  if (c_name.empty()) {
    const std::vector<std::string> names = subscripted_names(p.c_lines_at(f.line));
    if (names.size() == 1) c_name = names.front();
  }
  return true;
}

// A string too long for its target: the target named by what the address
// is (a global, a local, a dynamic array), or a record's member when the
// line names one of that record's.
std::string string_target(const Program& p, const Report& r, const Fault& f) {
  std::smatch m;
  static const std::regex global(R"(global variable '(\w+)')");
  static const std::regex local(R"(\[\d+, \d+\) '(\w+)'.*<== Memory access)");
  std::string c_name;
  if (find_line(r, global, m) || find_line(r, local, m)) {
    c_name = m[1];
  } else {
    for (size_t s = 1; s < r.stacks.size() && c_name.empty(); s++) {
      const std::vector<const Frame*> frames = p.basic_frames(r.stacks[s]);
      if (!frames.empty()) c_name = allocated_name(p.c_lines_at(frames.front()->line));
    }
  }
  if (c_name.empty()) return "its string";
  if (p.is_record(c_name)) {
    const std::regex member(c_name + R"(\.(\w+))");
    for (const std::string& line : p.c_lines_at(f.line))
      if (std::regex_search(line, m, member)) {
        c_name += "." + m[1].str();
        break;
      }
  }
  return p.spelled(c_name, f.line);
}

// A fault the runtime reported: "bas2c-check: KIND NUMBERS...".
bool runtime_fault(const Program& p, const Report& r, Fault& f) {
  std::smatch m;
  static const std::regex check(R"(bas2c-check: (\S+) (-?\d+)(?: (\d+))?)");
  if (!find_line(r, check, m)) return false;
  place_at_stack(p, r, 0, f);
  const std::string kind = m[1], first = m[2], second = m[3];
  if (kind == "string") {
    const std::string target = string_target(p, r, f);
    f.words = "a string of " + first + " characters does not fit in " + target + " (size " + second + ")";
    f.column = p.column_of(target, f.line, false);
  } else if (kind == "file-not-open") {
    f.words = "file number " + first + " is not open";
  } else if (kind == "file-number") {
    f.words = first + " is not a file number (0 to 31)";
  } else {
    f.words = kind + " " + first;
  }
  return true;
}

// A fault UndefinedBehaviorSanitizer reported: "FILE:LINE:COLUMN: runtime error: WHAT".
bool undefined_behaviour(const Program& p, const Report& r, Fault& f) {
  std::smatch m;
  static const std::regex error(R"(^(.*?):(\d+):(\d+): runtime error: (.*)$)");
  if (!find_line(r, error, m)) return false;
  f.file = m[1];
  f.line = std::stoi(m[2]);
  const size_t c_column = std::stoul(m[3]);
  const std::string what = m[4];
  if (!r.stacks.empty()) f.stack = &r.stacks.front();
  static const std::regex index(R"(index (-?\d+) out of bounds for type '.*\[(\d+)\]')");
  static const std::regex overflow(R"(division of (-?\d+) by -1 cannot be represented in type '(\w+)')");
  std::smatch w;
  if (std::regex_search(what, w, index)) {
    std::string c_name;
    for (const std::string& line : p.c_lines_at(f.line))
      if (c_name.empty()) c_name = subscripted_at(line, c_column);
    const std::string name = c_name.empty() ? "its array" : p.spelled(c_name, f.line);
    f.words = "index " + w[1].str() + " is outside " + name + " (0 to " + std::to_string(std::stol(w[2]) - 1) + ")";
    if (!c_name.empty()) f.column = p.column_of(c_name, f.line, true);
  } else if (what == "division by zero" || what.rfind("division by zero", 0) == 0) {
    f.words = "division by zero";
  } else if (std::regex_search(what, w, overflow)) {
    f.words = "the quotient of " + w[1].str() + " by -1 is past the range of its " + w[2].str();
  } else {
    f.words = what;
  }
  return true;
}

// A fault AddressSanitizer reported: "ERROR: AddressSanitizer: KIND ...".
bool address_fault(const Program& p, const Report& r, Fault& f) {
  std::smatch m;
  static const std::regex error(R"(ERROR: AddressSanitizer: ([\w-]+)(?: on unknown address (0x[0-9a-f]+))?)");
  if (!find_line(r, error, m)) return false;
  const std::string kind = m[1];
  // A stack overflows as a procedure is entered: the call is at fault.
  f.by_call = kind == "stack-overflow";
  place_at_stack(p, r, 0, f);
  if (kind == "stack-overflow") {
    f.words = "stack overflow: the procedures call each other too deeply";
  } else if (kind.find("buffer-overflow") != std::string::npos || kind.find("buffer-underflow") != std::string::npos) {
    std::string c_name;
    long offset = 0, size = 0;
    if (overflowed_array(p, r, f, c_name, offset, size)) f.words = index_words(p, c_name, f.line, offset, size);
    if (!c_name.empty()) f.column = p.column_of(c_name, f.line, true);
  } else if (kind == "SEGV") {
    f.words = "invalid memory access (an index far outside its array, or an array used before its DIM)";
  } else {
    f.words = "AddressSanitizer: " + kind;
  }
  if (f.words.empty()) f.words = "an index is outside its array";
  return true;
}

// "  in FUNCTION fib at prog.bas:12", then "  called from main at prog.bas:40",
// a caller repeated in a row told once with its count.
std::string backtrace(const Program& p, const Fault& f) {
  const std::vector<const Frame*> frames = fault_frames(p, f);
  std::string text;
  size_t shown = 0;
  for (size_t i = 0; i < frames.size() && shown < kMostBacktraceLines;) {
    size_t same = 1;
    while (i > 0 && i + same < frames.size() && frames[i + same]->function == frames[i]->function &&
           frames[i + same]->line == frames[i]->line)
      same++;
    text += std::string(i == 0 ? "  in " : "  called from ") + p.procedure(frames[i]->function) + " at " + p.name() +
            ":" + std::to_string(frames[i]->line) + (same > 1 ? " (" + std::to_string(same) + " times)" : "") + "\n";
    shown++;
    i += same;
  }
  return text;
}

}  // namespace

void add_check_variables(std::vector<std::string>& env, const fs::path& report_base) {
  auto add_to = [&](const std::string& name, const std::string& options) {
    std::string value;
    const std::string prefix = name + "=";
    for (const std::string& e : env)
      if (e.rfind(prefix, 0) == 0) value = e.substr(prefix.size()) + ":";
    set_variable(env, name, value + options);
  };
  const std::string log = "log_path=" + report_base.string();
  add_to("ASAN_OPTIONS", log + ":abort_on_error=1:detect_leaks=0:allow_user_segv_handler=1");
  add_to("UBSAN_OPTIONS", log + ":abort_on_error=1:halt_on_error=1:print_stacktrace=1");
  set_variable(env, "BAS2C_CHECK_REPORT", report_base.string());
}

std::string basic_report(const std::string& reports, const std::string& c_text, const std::string& source,
                         const std::string& program_name) {
  if (reports.empty()) return "";
  const Program p(c_text, source, program_name);
  const Report r = read_report(reports);
  Fault f;
  if (!runtime_fault(p, r, f) && !undefined_behaviour(p, r, f) && !address_fault(p, r, f)) return reports;
  std::string place = (f.file.empty() || f.line == 0) ? p.name() : p.is_basic_file(f.file) ? p.name() : f.file;
  if (f.line > 0) place += ":" + std::to_string(f.line);
  if (f.line > 0 && f.column > 0) place += ":" + std::to_string(f.column);
  return place + ": runtime error: " + f.words + "\n" + backtrace(p, f);
}

}  // namespace bas2c_run
