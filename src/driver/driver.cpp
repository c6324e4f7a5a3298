// The run of one translation: banner, files, parse, block check, output.
#include "driver/driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "driver/diagnose.h"
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

const char* const version_text = kVersionText;

namespace {

void write_banner() {
  fprintf(stderr, "KRN - Basic to C Compiler Version %s\n", version_text);
  fputs("Free software: use, copy and change it under the terms in its README.\n", stderr);
  fputs("Written by the bas2c developers.\n", stderr);
  fflush(stderr);
}

// Hands each finished piece of the program on to the C file.
class ToOutput : public UnitSink {
 public:
  explicit ToOutput(Output& out) : out_(out) {}
  void statement(NodeRef root, bool held) override { out_.statement(root, held); }
  void declaration(NodeRef root, bool held) override { out_.declaration(root, held); }
  void procedure(NodeRef root, bool held) override { out_.procedure(root, held); }

 private:
  Output& out_;
};

// How a translation ended: its exit status and the messages for standard
// output and standard error.
struct Ending {
  int status = 0;
  std::string out;
  std::string err;
};

// Parses, checks the blocks and hands the C text of one translation to
// `emit` (nothing after a syntax error, the text before an error found
// while writing), and turns whatever ended it into its status and messages.
Ending translate(Context& ctx, Source& source, const Output::Emit& emit, const SourceText& text, bool colour) {
  Ending end;
  try {
    Tree tree;
    Program program;
    Output output(ctx, tree, program);
    ToOutput sink(output);
    Scanner scanner(ctx, source);
    Front front(ctx, tree, program, sink, &scanner);
    start_program(front);
    parse(front);
    if (front.level() != 0) fail_unclosed(front);
    finish_program(front);
    std::string message, diag;
    if (!output.finish(emit, message, diag)) {
      end.status = 1;
      end.out = diag + message;
    }
  } catch (const Failure& f) {
    end.status = f.status;
    (f.to_stderr ? end.err : end.out) += f.message;
    end.err += diagnose(f, ctx, text, colour);
    end.err += f.note;
  } catch (const std::bad_alloc&) {
    end.status = 2;
    end.err = "bas2c: out of memory\n";
  } catch (const std::exception& e) {
    end.status = 2;
    end.err = std::string("bas2c: internal error: ") + e.what() + "\n";
  }
  end.err = warnings(ctx, text, colour) + end.err;
  return end;
}

// The lines of a text held in memory.
SourceText lines_of(std::string_view source) {
  return [source](uint64_t offset, std::string& line) {
    if (offset > source.size()) return false;
    std::string_view rest = source.substr(offset);
    line = std::string(rest.substr(0, rest.find('\n')));
    return true;
  };
}

// The lines of an input file, read again where it can be (a regular file).
SourceText lines_of(FILE* in) {
  int fd = fileno(in);
  return [fd](uint64_t offset, std::string& line) {
    char buf[4096];
    ssize_t n = pread(fd, buf, sizeof buf, static_cast<off_t>(offset));
    if (n <= 0) return false;
    line.assign(buf, static_cast<size_t>(n));
    line.erase(std::min(line.find('\n'), line.size()));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
}

bool same_file(FILE* in, const char* out_name) {
  struct stat a, b;
  if (fstat(fileno(in), &a) != 0 || stat(out_name, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Standard input and standard output open on one regular file: writing
// the C text would replace or extend the source.
bool streams_share_a_file() {
  struct stat a, b;
  if (fstat(0, &a) != 0 || fstat(1, &b) != 0) return false;
  return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool is_directory(FILE* f) {
  struct stat st;
  return fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode);
}

// Translates `input`, keeping the C text in memory.
Outcome translate_to_text(Source& input, const SourceText& lines, const std::string& file_name, time_t now,
                          bool line_directives = false) {
  Context ctx;
  ctx.program_name = file_name;
  ctx.enter_file(file_name);
  ctx.fixed_time = now;
  ctx.line_directives = line_directives;
  std::string c_text;
  Ending end = translate(ctx, input, [&](std::string_view piece) { c_text.append(piece); }, lines, false);
  return {end.status, std::move(c_text), std::move(end.out), std::move(end.err)};
}

}  // namespace

std::string derive_output_name(const std::string& input) {
  size_t base = input.rfind('/');
  base = base == std::string::npos ? 0 : base + 1;
  size_t i = base;
  while (i < input.size() && input[i] == '.') i++;
  size_t dot = input.find('.', i);
  std::string name = dot == std::string::npos ? input : input.substr(0, dot);
  return name + ".c";
}

Outcome translate_source(std::string_view source, const std::string& file_name, time_t now) {
  TextSource input(source);
  return translate_to_text(input, lines_of(source), file_name, now);
}

Outcome translate_file(FILE* in, const std::string& file_name, time_t now, bool line_directives) {
  StreamSource input(in);
  return translate_to_text(input, lines_of(in), file_name, now, line_directives);
}

FILE* open_input(const std::string& file_name) {
  FILE* in = fopen(file_name.c_str(), "r");
  if (in && is_directory(in)) {
    fclose(in);
    errno = EISDIR;
    return nullptr;
  }
  return in;
}

void open_missing_standard_streams() {
  for (int fd = 0; fd <= 2; fd++)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // open gives the lowest free descriptor: this one.
      if (open("/dev/null", O_RDWR) != fd) break;
    }
}

namespace {

const char* const usage_text =
    "usage: bas2c [--line-directives] [--] [PROGRAM.bas [OUTPUT.c]]\n"
    "Translates a BASIC program into C: from standard input to standard output,\n"
    "from PROGRAM.bas to the .c file named after it, or to OUTPUT.c.\n"
    "  --line-directives  #line N \"FILE\" before the C of each statement\n"
    "  --help             this text\n"
    "  --version          the version\n"
    "  --                 the end of the options: what follows is a file name\n";

// The command line: options (words that begin with "--", up to "--"),
// then the input and the output; arguments after the second are ignored.
struct CommandLine {
  bool line_directives = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> files;
  std::string unknown;  // the first option that is none
};

CommandLine read_command_line(int argc, char** argv) {
  CommandLine c;
  bool options = true;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.rfind("--", 0) == 0) {
      if (arg == "--line-directives")
        c.line_directives = true;
      else if (arg == "--help")
        c.help = true;
      else if (arg == "--version")
        c.version = true;
      else if (c.unknown.empty())
        c.unknown = arg;
    } else {
      c.files.push_back(arg);
    }
  }
  return c;
}

}  // namespace

int run_command_line(int argc, char** argv) {
  open_missing_standard_streams();
  write_banner();
  CommandLine line = read_command_line(argc, argv);
  if (!line.unknown.empty()) {
    fprintf(stderr, "bas2c: unknown option %s\n%s", line.unknown.c_str(), usage_text);
    return 2;
  }
  if (line.help) {
    fputs(usage_text, stdout);
    return 0;
  }
  if (line.version) {
    printf("bas2c %s (translator version %s)\n", BAS2C_VERSION, version_text);
    return 0;
  }
  FILE* in = stdin;
  FILE* out = stdout;
  std::string file_name, out_name;
  if (!line.files.empty()) {
    file_name = line.files[0];
    // A folder is refused before the output is opened, so that it is left as it is.
    in = open_input(file_name);
    if (!in) {
      fprintf(stderr, "%s: %s\n", file_name.c_str(), strerror(errno));
      return 1;
    }
    out_name = line.files.size() >= 2 ? line.files[1] : derive_output_name(file_name);
    if (same_file(in, out_name.c_str())) {
      fprintf(stderr, "bas2c: the output file %s is the input file; it is left as it is\n",
              out_name.c_str());
      return 1;
    }
    out = fopen(out_name.c_str(), "w");
    if (!out) {
      fprintf(stderr, "%s: %s\n", out_name.c_str(), strerror(errno));
      return 1;
    }
  } else if (streams_share_a_file()) {
    fputs("bas2c: standard input and standard output are the same file; it is left as it is\n", stderr);
    return 1;
  }

  Context ctx;
  ctx.program_name = file_name;
  ctx.enter_file(file_name);
  ctx.line_directives = line.line_directives;
  StreamSource source(in);
  bool written = true;
  Ending end = translate(
      ctx, source,
      [&](std::string_view piece) {
        if (fwrite(piece.data(), 1, piece.size(), out) != piece.size()) written = false;
      },
      lines_of(in), colour_on_standard_error());
  int status = end.status;
  // The C text goes before the messages.
  fflush(out);
  fputs(end.out.c_str(), stdout);
  fputs(end.err.c_str(), stderr);
  if (status == 0 && (!written || fflush(out) != 0 || ferror(out))) {
    fprintf(stderr, "%s: error writing the output: %s\n", out_name.empty() ? "stdout" : out_name.c_str(),
            strerror(errno));
    status = 1;
  }
  fflush(stdout);
  if (out != stdout && fclose(out) != 0 && status == 0) {
    fprintf(stderr, "%s: error writing the output: %s\n", out_name.c_str(), strerror(errno));
    status = 1;
  }
  if (in != stdin) fclose(in);
  return status;
}

}  // namespace bas2c
