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

#include "driver/context.h"
#include "front/front.h"
#include "gen/gen.h"

namespace bas2c {

const char* const version_text = "5b";

namespace {

void write_banner() {
  fprintf(stderr, "KRN - Basic to C Compiler Version %s\n", version_text);
  fputs("Free software: use, copy and change it under the terms in its README.\n", stderr);
  fputs("Written by the bas2c developers.\n", stderr);
  fflush(stderr);
}

// Parse, check the blocks, write the C text.
void run(Context& ctx, Source& source) {
  Scanner scanner(ctx, source);
  ctx.scanner = &scanner;
  ctx.program = make_program(ctx, ctx.file_name.c_str());
  ctx.blocks.push(ctx.program);
  parse(ctx);
  if (ctx.level() != 0) fail_with_text("ERROR: Missing Endif, Next, or Wend\n");
  type_early_calls(ctx);
  ctx.program->generate(ctx);
  ctx.scanner = nullptr;
}

// How a translation ended: its exit status and the messages for standard
// output and standard error.
struct Ending {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs one translation and turns whatever ended it into its status and
// messages. The C text written so far stays in the writer.
Ending translate(Context& ctx, Source& source) {
  Ending end;
  try {
    run(ctx, source);
  } catch (const Failure& f) {
    end.status = f.status;
    end.out = ctx.diag;  // diagnostic text always goes to standard output
    (f.to_stderr ? end.err : end.out) += f.message;
    end.err += f.note;
  } catch (const std::bad_alloc&) {
    end.status = 2;
    end.err = "bas2c: out of memory\n";
  } catch (const std::exception& e) {
    end.status = 2;
    end.err = std::string("bas2c: internal error: ") + e.what() + "\n";
  }
  return end;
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
  Outcome outcome;
  Context ctx;
  ctx.file_name = file_name;
  ctx.fixed_time = now;
  Writer writer(&outcome.c_text);
  ctx.out = &writer;
  TextSource input(source);
  Ending end = translate(ctx, input);
  outcome.status = end.status;
  outcome.out = std::move(end.out);
  outcome.err = std::move(end.err);
  writer.flush();
  return outcome;
}

void open_missing_standard_streams() {
  for (int fd = 0; fd <= 2; fd++)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // open gives the lowest free descriptor: this one.
      if (open("/dev/null", O_RDWR) != fd) break;
    }
}

int run_command_line(int argc, char** argv) {
  open_missing_standard_streams();
  write_banner();
  FILE* in = stdin;
  FILE* out = stdout;
  std::string file_name, out_name;
  if (argc >= 2) {
    file_name = argv[1];
    in = fopen(argv[1], "r");
    if (in && is_directory(in)) {
      // Checked before the output is opened, so that it is left as it is.
      fclose(in);
      in = nullptr;
      errno = EISDIR;
    }
    if (!in) {
      fprintf(stderr, "%s: %s\n", argv[1], strerror(errno));
      return 1;
    }
    out_name = argc >= 3 ? argv[2] : derive_output_name(file_name);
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

  int status = 0;
  {
    Context ctx;
    ctx.file_name = file_name;
    Writer writer(out);
    ctx.out = &writer;
    StreamSource source(in);
    Ending end = translate(ctx, source);
    status = end.status;
    writer.flush();  // the C text written before the messages
    fputs(end.out.c_str(), stdout);
    fputs(end.err.c_str(), stderr);
    writer.flush();
    if (status == 0 && (writer.failed() || fflush(out) != 0 || ferror(out))) {
      fprintf(stderr, "%s: error writing the output: %s\n", out_name.empty() ? "stdout" : out_name.c_str(),
              strerror(errno));
      status = 1;
    }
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
