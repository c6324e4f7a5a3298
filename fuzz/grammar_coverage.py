#!/usr/bin/env python3
"""Which grammar rules the programs of gen_programs.py reach.

Runs the programs of a seed range through a bas2c built for coverage and
reads gcov's counts back onto src/front/grammar.y (bison marks every action
with its line there), so each rule shows how often its action ran. Also
prints the lines of src/front and src/gen that no program reached.

The coverage build, once (its own folder; gcov comes with gcc):
  cmake -S . -B build-cov -DBAS2C_TESTS=OFF -DBAS2C_RUNTIME=OFF -DBAS2C_STATIC=OFF \\
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS=--coverage
  cmake --build build-cov --target bas2c -j2

  grammar_coverage.py --build build-cov [--seeds 1:2000] [--lines]

Exits with status 1 when some rule with an action was never reduced.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The generator is imported from beside this file; no bytecode is left there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def rules(grammar_text):
    """The grammar's rules in order: (number, line number, text)."""
    found = []
    section = grammar_text.split("\n%%\n")[1]
    first_line = grammar_text[:grammar_text.index("\n%%\n")].count("\n") + 3
    lhs = None
    for offset, line in enumerate(section.splitlines()):
        m = re.match(r"^([a-z_]+)$", line)
        if m:
            lhs = m.group(1)
            continue
        m = re.match(r"^\s+[:|]\s+(.*?)\s*(\{.*)?$", line)
        if m and lhs:
            found.append((len(found) + 1, first_line + offset, "%s : %s" % (lhs, m.group(1))))
    return found


def gcov_counts(build, objects, work):
    """Runs gcov on the objects' notes files; returns {(source file, line):
    count, or None for a line without code}."""
    counts = {}
    for obj in objects:
        # CMake names the notes file after the source with its suffix
        # (grammar.cpp.gcno): gcov is given that file itself.
        subprocess.run(["gcov", obj], cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        for report in glob.glob(os.path.join(work, "*.gcov")):
            os.replace(report, report + "." + str(objects.index(obj)))
    for report in glob.glob(os.path.join(work, "*.gcov.*")):
        with open(report, encoding="utf-8", errors="replace") as f:
            text = f.read()
        m = re.search(r"^\s*-:\s*0:Source:(.*)$", text, re.M)
        if not m:
            continue
        name = os.path.realpath(m.group(1) if os.path.isabs(m.group(1)) else os.path.join(build, m.group(1)))
        for line in text.splitlines():
            parts = line.split(":", 2)
            if len(parts) < 3:
                continue
            count, number = parts[0].strip(), parts[1].strip()
            if not number.isdigit() or number == "0":
                continue
            if count == "-":
                value = None
            elif count.startswith("#") or count.startswith("="):
                value = 0
            else:
                value = int(count.rstrip("*"))
            key = (name, int(number))
            if value is not None or key not in counts:
                counts[key] = max(counts.get(key) or 0, value) if value is not None else None
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True, help="the coverage build folder (holds bas2c and the .gcno files)")
    parser.add_argument("--seeds", default="1:2000", help="FIRST:COUNT (default 1:2000)")
    parser.add_argument("--lines", action="store_true", help="also list the unreached lines of src/front and src/gen")
    args = parser.parse_args()
    build = os.path.realpath(args.build)
    bas2c = os.path.join(build, "bas2c")
    core = os.path.join(build, "CMakeFiles", "bas2c_core.dir")
    if not os.access(bas2c, os.X_OK) or not os.path.isdir(core):
        parser.error("%s is not a coverage build of bas2c" % args.build)
    if shutil.which("gcov") is None:
        parser.error("gcov is not installed")
    first, _, count = args.seeds.partition(":")
    first, count = int(first), int(count or 1)

    for old in glob.glob(os.path.join(build, "**", "*.gcda"), recursive=True):
        os.remove(old)
    work = tempfile.mkdtemp(prefix="bas2c-cov-")
    try:
        source = os.path.join(work, "prog.bas")
        for seed in range(first, first + count):
            with open(source, "w", encoding="utf-8") as f:
                f.write(gen_programs.generate(seed))
            subprocess.run([bas2c, source, os.path.join(work, "prog.c")], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)
        objects = glob.glob(os.path.join(core, "**", "*.gcno"), recursive=True)
        counts = gcov_counts(build, objects, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    grammar = os.path.realpath(os.path.join(SOURCE, "src", "front", "grammar.y"))
    with open(grammar, encoding="utf-8") as f:
        table = rules(f.read())
    never, uncounted = [], []
    for number, line, text in table:
        c = counts.get((grammar, line))
        if c is None:
            uncounted.append((number, text))
        elif c == 0:
            never.append((number, text))
    print("grammar rules: %d; reduced by %d programs: %d; never: %d; without code to count: %d" % (
        len(table), count, len(table) - len(never) - len(uncounted), len(never), len(uncounted)))
    for number, text in never:
        print("  never   %3d  %s" % (number, text))
    for number, text in uncounted:
        print("  (no count) %3d  %s" % (number, text))
    if args.lines:
        for folder in ("front", "gen"):
            root = os.path.realpath(os.path.join(SOURCE, "src", folder))
            missed = sorted((f, n) for (f, n), c in counts.items() if c == 0 and f.startswith(root + os.sep))
            total = sum(1 for (f, n), c in counts.items() if c is not None and f.startswith(root + os.sep))
            print("src/%s: %d of %d lines reached" % (folder, total - len(missed), total))
            with_text = {}
            for f, n in missed:
                if f not in with_text:
                    with open(f, encoding="utf-8") as src:
                        with_text[f] = src.read().splitlines()
                print("  %s:%d: %s" % (os.path.relpath(f, SOURCE), n, with_text[f][n - 1].strip()))
    return 1 if never else 0


if __name__ == "__main__":
    sys.exit(main())
