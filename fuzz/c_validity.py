#!/usr/bin/env python3
"""C validity fuzzer: finds programs that bas2c accepts and whose C text the
C compiler refuses.

For each random program of gen_programs.py (a seed range, or as many as fit
in a time), and with --probes first for each of its probe programs (one
wrong thing in one slot of one statement form), runs bas2c; when bas2c
accepts the program (status 0), compiles its C text with gcc as bas2c-run
does, only checking it:

  gcc -std=gnu89 -fwrapv -Werror=int-conversion -Werror=incompatible-pointer-types
      -fno-builtin -Werror=implicit-function-declaration -fsyntax-only -I HEADER_DIR

Programs whose C fails are grouped by gcc's first error, with the names of
the program, line numbers and other numbers taken out. Each group keeps its
smallest program, minimised by deleting lines, blocks, tokens and
subexpressions while bas2c still accepts it and gcc still fails with the same
error. A bas2c that ends by a signal or with a status other than 0, 1 and 2
is a group of its own, and so is one that runs longer than the timeout.

  c_validity.py --bas2c build/bas2c --include runtime/include [--probes] [--seeds 1:300]
                [--time SECONDS] [--jobs N] [--keep DIR]

Prints one section per group (how many programs, which: a seed, or pN for
probe N; the minimal BASIC reproducer, gcc's error and the C line it points
at) and exits with status 1 when there is any group, 0 when there is none,
2 on a usage error.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The generator is imported from beside this file; no bytecode is left there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs  # noqa: E402

CFLAGS = ["-std=gnu89", "-fwrapv", "-Werror=int-conversion", "-Werror=incompatible-pointer-types",
          "-fno-builtin", "-Werror=implicit-function-declaration", "-fsyntax-only"]
# The translator's keywords never count as names of the program.
KEYWORDS = set(gen_programs.keywords())
C_NAMES = set(gen_programs.C_NAMES) | set(gen_programs.C_TAGS)


class Checker:
    """Runs bas2c and gcc on one program in a private temporary folder."""

    def __init__(self, bas2c, include, cc, timeout, cflags, parent):
        self.bas2c = bas2c      # the translator to test
        self.include = include  # the folder of krnuser.h
        self.cc = cc            # the C compiler
        self.timeout = timeout  # seconds a translation may take
        self.cflags = cflags    # the compiler's flags
        self.dir = tempfile.mkdtemp(dir=parent)  # this checker's files, inside the run's folder
        self.cache = {}         # program text -> outcome, for the minimiser

    def check(self, program):
        """The outcome of one program: ("ok", None), ("refused", bas2c's message),
        ("crash", text), ("hang", text) or ("cfail", gcc's messages)."""
        if program in self.cache:
            return self.cache[program]
        source = os.path.join(self.dir, "prog.bas")
        c_file = os.path.join(self.dir, "prog.c")
        with open(source, "w", encoding="utf-8", newline="\n") as f:
            f.write(program)
        if os.path.exists(c_file):
            os.remove(c_file)
        try:
            run = subprocess.run([self.bas2c, source, c_file], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, timeout=self.timeout)
        except subprocess.TimeoutExpired:
            outcome = ("hang", "bas2c ran longer than %g s" % self.timeout)
        else:
            if run.returncode < 0:
                outcome = ("crash", "bas2c ended by signal %d" % -run.returncode)
            elif run.returncode not in (0, 1, 2):
                outcome = ("crash", "bas2c ended with status %d" % run.returncode)
            elif run.returncode != 0:
                outcome = ("refused", run.stdout.decode("utf-8", "replace").strip())
            else:
                outcome = self.compile(c_file)
        self.cache[program] = outcome
        return outcome

    def compile(self, c_file):
        # -fsyntax-only writes nothing; the output file is named anyway, a
        # temporary one, so that no flag change can make gcc write elsewhere.
        command = [self.cc] + self.cflags + ["-I", self.include, "-o", os.path.join(self.dir, "prog.o"), c_file]
        env = dict(os.environ, LC_ALL="C")
        run = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             env=env, timeout=120)
        if run.returncode == 0:
            return ("ok", None)
        with open(c_file, encoding="utf-8", errors="replace") as f:
            c_text = f.read()
        return ("cfail", (run.stdout.decode("utf-8", "replace"), c_text))


# ---- error keys ---------------------------------------------------------------

ERROR_LINE = re.compile(r"^([^:\n]*):(\d+):(?:\d+:)? (?:fatal )?error: (.*)$", re.M)
# Where gcc names the line of the C file whose macro an error in the header
# comes from.
MACRO_USE = re.compile(r"^(?:[^:\n]*/)?prog\.c:(\d+):(?:\d+:)? note: in expansion of macro", re.M)


def program_names(program):
    """The names a program declares or uses (lower case, keywords left out)."""
    text = re.sub(r'"[^"\n]*"|\\[^\\\n]\\|\'[^\n]*', " ", program).lower()
    return set(re.findall(r"\b[a-z][a-z0-9_]*\b", text)) - {w.lower() for w in KEYWORDS}


# A C type as gcc quotes it, once names and numbers are normalised.
C_TYPE = re.compile(r"(const )?(char|int|long int|long unsigned int|short|fixed|void|struct (ID|CNAME)|ID|CNAME)"
                    r"( ?\*| ?\(\*\)\[N\]|\[N\])*")


def type_class(quoted):
    """What a C type is for the dialect: a number, a pointer (a string, an
    array, an address), a struct, or void."""
    if "*" in quoted or "[" in quoted:
        return "pointer"
    if quoted.startswith("struct"):
        return "struct"
    return "void" if quoted == "void" else "number"


def normalise(message, names):
    """The error message without what varies between programs: names of the
    program become ID (CNAME for names that C or its headers declare, which
    the generator uses on purpose, CONST for '#' names), numbers N, C types
    their class, and gcc's suggestions and repeated types go."""
    message = re.sub(r" \{aka '[^']*'\}", "", message)
    message = re.sub(r"; (have|did you mean) '.*$", "", message)

    def name(m):
        word = m.group(0)
        bare = word.lstrip("_").lower()
        if bare not in names:
            return word
        if word.isupper():
            return "CONST"  # a '#' name, written in capitals
        return "CNAME" if bare in C_NAMES else "ID"
    # gcc quotes every name it speaks of.
    message = re.sub(r"'[^']*'", lambda q: re.sub(r"\b[A-Za-z_][A-Za-z0-9_]*\b", name, q.group(0)), message)
    message = re.sub(r"\b\d+\b", "N", message)
    # Types in messages about operands and assignments: their class.
    if re.search(r"^(invalid operands|assignment to|initialization of|incompatible types when)", message):
        message = re.sub(r"'([^']*)'", lambda m: "'%s'" % type_class(m.group(1))
                         if C_TYPE.fullmatch(m.group(1)) else m.group(0), message)
        message = re.sub(r"binary \S+ \(", "binary OP (", message)
    return message


def errors_of(output, program):
    """gcc's errors as (key, message, line number in the C file), in order.
    An error inside a macro of the runtime's header is placed on the line
    of the C file that uses the macro."""
    names = program_names(program)
    errors = []
    for m in ERROR_LINE.finditer(output):
        line = int(m.group(2))
        if os.path.basename(m.group(1)) != "prog.c":
            use = MACRO_USE.search(output, m.end())
            line = int(use.group(1)) if use else 0
        errors.append((normalise(m.group(3), names), m.group(3), line))
    return errors


def key_of(outcome, program):
    """The group of one outcome: (kind, text), the text being the first
    error of failing C or what the crash or hang was; None when nothing
    failed."""
    kind, detail = outcome
    if kind in ("crash", "hang"):
        return (kind, detail)
    if kind != "cfail":
        return None
    errors = errors_of(detail[0], program)
    if errors:
        return ("cfail", errors[0][0])
    lines = detail[0].strip().splitlines()
    return ("cfail", "gcc failed without an error line: " + (lines[-1] if lines else "(no output)"))


# ---- the minimiser --------------------------------------------------------------

TOKEN = re.compile(r'"[^"\n]*"|\\[^\\\n]\\|\'.*|3D[A-Za-z_]+|\d*\.\d+|\d+|[A-Za-z][A-Za-z0-9_]*|<>|<=|>=|\S',
                   re.I)
OPENERS = re.compile(r"^\s*(FOR\b|WHILE\b|SUB\b|FUNCTION\b|TYPE\b|IF\b.*\bTHEN\s*('.*)?$)", re.I)
MIDDLES = re.compile(r"^\s*(ELSE\b|ELSEIF\b)", re.I)
CLOSERS = re.compile(r"^\s*(NEXT\b|WEND\b|END\s+(IF|SUB|FUNCTION|TYPE)\b|ENDIF\b)", re.I)


class Minimiser:
    """Makes a program smaller while a test still holds of it."""

    def __init__(self, holds, budget, deadline):
        self.holds = holds        # program text -> bool
        self.budget = budget      # the most tests to run
        self.deadline = deadline  # time.time() after which no test runs

    def test(self, lines):
        if self.budget > 0 and time.time() > self.deadline:
            self.budget = 0
        if self.budget <= 0:
            return False
        self.budget -= 1
        return self.holds("".join(line + "\n" for line in lines))

    def run(self, program):
        lines = program.splitlines()
        while self.budget > 0:
            before = list(lines)
            lines = self.drop_chunks(lines)
            lines = self.unwrap_blocks(lines)
            lines = self.shrink_lines(lines)
            if lines == before:
                break
        return "".join(line + "\n" for line in self.match_ends(lines))

    def match_ends(self, lines):
        """END SUB after a FUNCTION and END FUNCTION after a SUB (either
        closes either) made to match, for the reader, where that changes
        nothing."""
        opener = None
        for i, line in enumerate(lines):
            m = re.match(r"^(\s*)(SUB|FUNCTION)\b", line, re.I)
            if m:
                opener = m.group(2).upper()
            m = re.match(r"^(\s*)END\s+(SUB|FUNCTION)\b(.*)$", line, re.I)
            if m and opener and m.group(2).upper() != opener:
                candidate = lines[:i] + [m.group(1) + "END " + opener + m.group(3)] + lines[i + 1:]
                if self.test(candidate):
                    lines = candidate
        return lines

    def drop_chunks(self, items, join=None):
        """Deletes runs of items, halving their length (ddmin's complement
        step). `join` turns items into the lines of a program."""
        join = join or (lambda xs: xs)
        size = max(1, len(items) // 2)
        while size >= 1 and self.budget > 0:
            i = 0
            while i < len(items) and self.budget > 0:
                candidate = items[:i] + items[i + size:]
                if candidate and self.test(join(candidate)):
                    items = candidate
                else:
                    i += size
            size //= 2
        return items

    def unwrap_blocks(self, lines):
        """Deletes a block's opening and closing lines (and its ELSE and
        ELSEIF lines), keeping its body."""
        i = 0
        while i < len(lines) and self.budget > 0:
            if OPENERS.match(lines[i]):
                depth, parts = 0, [i]
                for j in range(i + 1, len(lines)):
                    if OPENERS.match(lines[j]):
                        depth += 1
                    elif CLOSERS.match(lines[j]):
                        if depth == 0:
                            parts.append(j)
                            break
                        depth -= 1
                    elif depth == 0 and MIDDLES.match(lines[j]):
                        parts.append(j)
                if len(parts) > 1:
                    candidate = [line for k, line in enumerate(lines) if k not in parts]
                    if self.test(candidate):
                        lines = candidate
                        continue
            i += 1
        return lines

    def shrink_lines(self, lines):
        for i in range(len(lines)):
            if self.budget <= 0:
                break
            if lines[i].startswith("@"):
                continue
            indent = re.match(r"\s*", lines[i]).group(0)
            tokens = TOKEN.findall(lines[i])
            if len(tokens) < 2:
                continue

            # The first token (the statement's keyword or target) stays.
            def join(ts, i=i, indent=indent, head=tokens[0]):
                return lines[:i] + [indent + detokenise([head] + ts)] + lines[i + 1:]
            rest = self.drop_chunks(tokens[1:], join)
            rest = self.simplify_groups(rest, join)
            lines = join(rest)
        return lines

    def simplify_groups(self, tokens, join):
        """Replaces each parenthesised or bracketed group by what it holds,
        and each call or group by a 1."""
        i = 0
        while i < len(tokens) and self.budget > 0:
            if tokens[i] in ("(", "["):
                close = matching(tokens, i)
                if close is not None:
                    start = i - 1 if i > 0 and re.match(r"[A-Za-z]", tokens[i - 1]) and tokens[i] == "(" else i
                    for candidate in (tokens[:start] + ["1"] + tokens[close + 1:],
                                      tokens[:i] + tokens[i + 1:close] + tokens[close + 1:],
                                      tokens[:i + 1] + ["1"] + tokens[close:]):
                        if candidate != tokens and len(candidate) <= len(tokens) and self.test(join(candidate)):
                            tokens = candidate
                            break
            i += 1
        return tokens


def detokenise(tokens):
    """Tokens written back as people write them: no blank inside brackets
    and parentheses, before a comma, or around a member's dot."""
    out = ""
    for t in tokens:
        previous = out[-1:] if out else ""
        tight = t in (")", "]", ",", ".", ":") or previous in ("(", "[", ".", "#") or \
            (t in ("(", "[") and re.match(r"[A-Za-z0-9_]", previous or " "))
        out += t if not out or tight else " " + t
    return out


def matching(tokens, i):
    pair = {"(": ")", "[": "]"}[tokens[i]]
    depth = 0
    for j in range(i, len(tokens)):
        if tokens[j] == tokens[i]:
            depth += 1
        elif tokens[j] == pair:
            depth -= 1
            if depth == 0:
                return j
    return None


# ---- the run ----------------------------------------------------------------------

CHECKER = None


def init_worker(settings):
    global CHECKER
    CHECKER = Checker(*settings)


PROBES = None


def check_item(item):
    """Checks one program: a seed of the random programs (an int), or a
    probe ("p" and its number)."""
    global PROBES
    if isinstance(item, str):
        PROBES = PROBES or gen_programs.probe_programs()
        program = PROBES[int(item[1:])]
    else:
        program = gen_programs.generate(item)
    seed = item
    outcome = CHECKER.check(program)
    refusal = normalise(re.sub(r"^[^(]*\(\d+\)", "", outcome[1]), program_names(program)) \
        if outcome[0] == "refused" else None
    return seed, program, outcome[0], key_of(outcome, program), refusal


def minimise_group(job):
    """Minimises one group's smallest program; returns the program, its
    outcome and the number of tests used."""
    key, program, budget, deadline = job

    def holds(text):
        return key_of(CHECKER.check(text), text) == key
    # A hang costs a timeout per test: only a few tries.
    m = Minimiser(holds, min(budget, 8) if key[0] == "hang" else budget, deadline)
    small = m.run(program)
    CHECKER.cache.clear()
    return key, small, CHECKER.check(small), budget - m.budget


def parse_seeds(text):
    first, _, count = text.partition(":")
    return int(first), int(count or 1)


def c_line(c_text, number):
    lines = c_text.splitlines()
    return lines[number - 1].strip() if 0 < number <= len(lines) else ""


def describe(index, key, group, small, outcome):
    """The section of the summary for one group."""
    out = []
    kind, text = key
    seeds = group["seeds"]
    out.append("== group %d: %s, %s (%s%s)" % (
        index, {"cfail": "C does not compile", "crash": "bas2c crashes", "hang": "bas2c hangs"}[kind],
        counted(len(seeds), "program"), ", ".join(map(str, seeds[:5])), ", ..." if len(seeds) > 5 else ""))
    out.append("key: " + text)
    out.append("BASIC (%s):" % counted(len(small.splitlines()), "line"))
    out.extend("    " + line for line in small.splitlines())
    okind, detail = outcome
    if okind == "cfail":
        errors = errors_of(detail[0], small)
        for _, message, number in errors[:3]:
            out.append("gcc: error: %s" % message)
            out.append("  C line %d: %s" % (number, c_line(detail[1], number)))
        if len(errors) > 3:
            out.append("  (%d more errors)" % (len(errors) - 3))
    elif okind in ("crash", "hang"):
        out.append(detail)
    else:
        out.append("(the reproducer no longer fails: %s)" % okind)
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bas2c", required=True, help="the bas2c program to test")
    parser.add_argument("--include", required=True, help="the folder holding krnuser.h")
    parser.add_argument("--seeds", default="1:300", help="FIRST:COUNT, the seeds of the programs (default 1:300)")
    parser.add_argument("--time", type=float, help="run for this many seconds from FIRST on instead of COUNT programs")
    parser.add_argument("--probes", action="store_true",
                        help="check the probe programs of gen_programs.py first (one wrong thing in every slot)")
    parser.add_argument("--jobs", type=int, default=2, help="programs checked at once (default 2)")
    parser.add_argument("--timeout", type=float, default=10, help="seconds one translation may take (default 10)")
    parser.add_argument("--cc", default="gcc", help="the C compiler (default gcc)")
    parser.add_argument("--cflags", help="the compiler's flags instead of the default ones")
    parser.add_argument("--minimise-tests", type=int, default=3000,
                        help="the most checks spent on minimising one group (default 3000; 0: none)")
    parser.add_argument("--limit", type=float,
                        help="seconds for the whole run: minimising stops then (programs are still all checked)")
    parser.add_argument("--keep", metavar="DIR", help="write each group's reproducer, C text and errors into DIR")
    parser.add_argument("--refusals", action="store_true",
                        help="also count bas2c's messages for the programs it refused")
    parser.add_argument("--quiet", action="store_true", help="print the summary only")
    args = parser.parse_args()

    if not os.access(args.bas2c, os.X_OK):
        parser.error("%s is not an executable program" % args.bas2c)
    if not os.path.isfile(os.path.join(args.include, "krnuser.h")):
        parser.error("%s holds no krnuser.h" % args.include)
    if shutil.which(args.cc) is None:
        parser.error("no C compiler %s" % args.cc)
    first, count = parse_seeds(args.seeds)
    cflags = args.cflags.split() if args.cflags is not None else CFLAGS
    work = tempfile.mkdtemp(prefix="bas2c-cfuzz-")
    try:
        settings = (os.path.abspath(args.bas2c), os.path.abspath(args.include), args.cc, args.timeout, cflags, work)
        campaign = Campaign(args, first, count)
        with concurrent.futures.ProcessPoolExecutor(max(1, args.jobs), initializer=init_worker,
                                                    initargs=(settings,)) as pool:
            campaign.check_all(pool)
            campaign.minimise(pool)
        campaign.report()
        return 1 if campaign.groups else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


class Campaign:
    """One run: the programs checked, what became of them, the groups."""

    def __init__(self, args, first, count):
        self.args = args              # the command line
        self.first = first            # the first seed
        self.count = count            # how many seeds (unless args.time says how long)
        self.next_seed = first        # the seed to check next
        self.probes = ["p%d" % n for n in range(len(gen_programs.probe_programs()))] if args.probes else []
        self.start = time.monotonic()  # when the run began
        self.checked = 0              # seconds spent checking, once done
        self.done = 0                 # programs checked
        self.tally = {"ok": 0, "refused": 0, "cfail": 0, "crash": 0, "hang": 0}  # programs by outcome
        self.refusals = {}            # bas2c's normalised message -> how many programs it refused
        self.groups = {}              # key -> {"seeds": [...], "program": the smallest program}
        self.results = {}             # key -> (minimal program, its outcome)

    def more(self):
        if self.probes:
            return True
        if self.args.time:
            return time.monotonic() - self.start < self.args.time
        return self.next_seed < self.first + self.count

    def next_item(self):
        if self.probes:
            return self.probes.pop(0)
        self.next_seed += 1
        return self.next_seed - 1

    def check_all(self, pool):
        """Checks the programs, a few ahead of each worker."""
        pending = set()
        while True:
            while self.more() and len(pending) < self.args.jobs * 4:
                pending.add(pool.submit(check_item, self.next_item()))
            if not pending:
                break
            finished, pending = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in finished:
                self.record(*future.result())
        self.checked = time.monotonic() - self.start

    def record(self, item, program, kind, key, refusal):
        self.done += 1
        self.tally[kind] += 1
        if refusal is not None:
            self.refusals[refusal] = self.refusals.get(refusal, 0) + 1
        if key is None:
            return
        g = self.groups.setdefault(key, {"seeds": [], "program": program})
        g["seeds"].append(item)
        if len(program) < len(g["program"]):
            g["program"] = program
        if len(g["seeds"]) == 1 and not self.args.quiet:
            print("new group (%s): %s" % (item, key[1]), file=sys.stderr, flush=True)

    def ordered(self):
        """The groups, the largest first."""
        return sorted(self.groups.items(), key=lambda kv: (-len(kv[1]["seeds"]), kv[0]))

    def minimise(self, pool):
        """Minimises each group's smallest program (or only checks it again
        when minimising is off), until the run's time limit."""
        ordered = self.ordered()
        if not ordered:
            return
        budget = max(0, self.args.minimise_tests)
        if budget and not self.args.quiet:
            print("minimising %d groups ..." % len(ordered), file=sys.stderr, flush=True)
        left = self.args.limit - (time.monotonic() - self.start) if self.args.limit else 1e9
        jobs = [(k, g["program"], budget, time.time() + left) for k, g in ordered]
        for key, small, outcome, _ in pool.map(minimise_group, jobs):
            self.results[key] = (small, outcome)

    def keep(self, index, section, small, outcome):
        """Writes one group's program, its C text and its section into --keep's folder."""
        os.makedirs(self.args.keep, exist_ok=True)
        base = os.path.join(self.args.keep, "group-%03d" % index)
        with open(base + ".bas", "w", encoding="utf-8") as f:
            f.write(small)
        with open(base + ".txt", "w", encoding="utf-8") as f:
            f.write(section + "\n")
        if outcome[0] == "cfail":
            with open(base + ".c", "w", encoding="utf-8") as f:
                f.write(outcome[1][1])

    def report(self):
        if self.args.refusals:
            print("bas2c refused programs with these messages:")
            for message, n in sorted(self.refusals.items(), key=lambda kv: -kv[1]):
                print("%6d  %s" % (n, message))
            print()
        for index, (key, g) in enumerate(self.ordered(), 1):
            small, outcome = self.results[key]
            section = describe(index, key, g, small, outcome)
            print(section + "\n")
            if self.args.keep:
                self.keep(index, section, small, outcome)
        t = self.tally
        print("c_validity: %s (%sseeds %d to %d) in %.0f s: %d translated to valid C, %d refused by bas2c, "
              "%d translated to C that gcc refuses, %d crashes, %d hangs; %s" % (
                  counted(self.done, "program"), "the probes, " if self.args.probes else "", self.first,
                  self.next_seed - 1, self.checked, t["ok"], t["refused"], t["cfail"], t["crash"], t["hang"],
                  counted(len(self.groups), "group")))


def counted(n, noun):
    return "%d %s%s" % (n, noun, "" if n == 1 else "s")


if __name__ == "__main__":
    sys.exit(main())
