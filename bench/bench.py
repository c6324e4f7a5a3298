#!/usr/bin/env python3
"""Paired timing runs for the translation benchmark and the hostile inputs.

  bench.py sizes BAS2C INCLUDE OUTDIR SIZE...   [--rounds N] [--recent K]
  bench.py hostile BAS2C WORKDIR                [--rounds N]
  bench.py heat BAS2C_RUN PROGRAM.bas PROGRAM.c WORKDIR [--rounds N]
  bench.py loop BAS2C_RUN PROGRAM.bas WORKDIR          [--rounds N]

Every comparison runs its commands one after another within each round
(A B C, then C B A, ...), so that a slow spell of the machine falls on all of
them; the figures are medians over the rounds, and each ratio is the median
of the per-round ratios. Wall time is measured around the child process,
less the median time of launching one that does nothing; peak memory is its maximum resident set (GNU time's %M).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run_once(argv, stdin=None, env=None):
    """Runs argv with its output discarded: (wall seconds, peak RSS bytes,
    CPU seconds). GNU time starts it and reports its peak: a child forked
    from this interpreter would carry the interpreter's pages into the
    figure. The CPU time (user and system) is the kernel's account of GNU
    time and the program it waited for."""
    with tempfile.NamedTemporaryFile("r") as rss:
        start = time.perf_counter_ns()
        child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss.name] + argv,
                                 stdin=stdin if stdin is not None else subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        _, status, usage = os.wait4(child.pid, 0)
        wall = (time.perf_counter_ns() - start) / 1e9
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            sys.exit("bench: %s exited with %d" % (" ".join(argv), child.returncode))
        return wall, int(rss.read().split()[-1]) * 1024, usage.ru_utime + usage.ru_stime


def launch_cost(runs=15):
    """The median wall time of starting and waiting for a program that does
    nothing, taken off every figure."""
    return statistics.median(run_once(["true"])[0] for _ in range(runs))


def run_paired(commands, rounds, warmups=1, cost=0.0, env=None, run=None):
    """Runs the commands (a dict name -> argv) in alternating order for each
    round: name -> list of (seconds, bytes, CPU seconds), one per round.
    run(name), when given, runs the command of that name instead of
    run_once."""
    run = run or (lambda name: run_once(commands[name], env=env))
    names = list(commands)
    for _ in range(warmups):
        for name in names:
            run(name)
    results = {name: [] for name in names}
    for r in range(rounds):
        for name in (names if r % 2 == 0 else reversed(names)):
            wall, rss, cpu = run(name)
            results[name].append((max(wall - cost, 1e-6), rss, cpu))
    return results


def median_ratio(results, slow, fast, figure=0):
    """The median over the rounds of slow's time / fast's time (figure 0:
    wall time, 2: CPU time)."""
    return statistics.median(s[figure] / f[figure] for s, f in zip(results[slow], results[fast]))


def medians(samples):
    return statistics.median(s[0] for s in samples), statistics.median(s[1] for s in samples)


def count_lines(path):
    with open(path, "rb") as f:
        return sum(1 for _ in f)


# ------------------------------------------------------------------ sizes

TOOLS = ("bas2c", "tcc", "gcc")
TOOL_TITLES = {"bas2c": "bas2c", "tcc": "tcc -c", "gcc": "gcc -fsyntax-only"}


def bench_sizes(args):
    os.makedirs(args.outdir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="bas2c-bench-") as work:
        measure_sizes(args, work)


def measure_sizes(args, work):
    empty = os.path.join(work, "empty.bas")
    open(empty, "w").close()
    cost = launch_cost()
    start = run_paired({"bas2c": [args.bas2c, empty, os.path.join(work, "empty.c")]}, 11, cost=cost)
    startup = medians(start["bas2c"])[0]
    print("launching a program that does nothing: %.1f ms, taken off every time" % (cost * 1e3))
    print("bas2c on an empty program: %.1f ms" % (startup * 1e3))

    rows = []
    header = ("%9s | %8s %7s %7s %7s | %8s %7s %7s | %8s %7s %7s | %7s %7s"
              % ("lines", "bas2c s", "us/line", "RSS MB", "B/line", "tcc s", "us/line", "RSS MB",
                 "gcc s", "us/line", "RSS MB", "tcc/us", "gcc/us"))
    print(header)
    for size in args.sizes:
        src = os.path.join(work, "prog%d.bas" % size)
        out = os.path.join(work, "prog%d.c" % size)
        gen = [sys.executable, os.path.join(HERE, "gen_program.py")]
        if args.recent:
            gen += ["--recent", str(args.recent)]
        subprocess.run(gen + [str(size), src], check=True)
        lines = count_lines(src)
        # The C text the compilers read is the translation's own output.
        run_once([args.bas2c, src, out])
        commands = {
            "bas2c": [args.bas2c, src, os.path.join(work, "again.c")],
            "tcc": ["tcc", "-c", "-w", "-I" + args.include, out, "-o", os.path.join(work, "out.o")],
            "gcc": ["gcc", "-std=gnu89", "-fsyntax-only", "-w", "-I" + args.include, out],
        }
        rounds = args.rounds or (3 if size >= 1000000 else 7)
        results = run_paired(commands, rounds, cost=cost)
        row = {"lines": lines, "rounds": rounds}
        for tool in TOOLS:
            row[tool] = medians(results[tool])
        row["tcc_ratio"] = median_ratio(results, "tcc", "bas2c")
        row["gcc_ratio"] = median_ratio(results, "gcc", "bas2c")
        rows.append(row)
        cells = [lines]
        for tool in TOOLS:
            s, b = row[tool]
            cells += [s, s / lines * 1e6, b / 2**20]
            if tool == "bas2c":
                cells.append(b / lines)
        print("%9d | %8.3f %7.2f %7.1f %7.0f | %8.3f %7.2f %7.1f | %8.3f %7.2f %7.1f | %7.2f %7.2f"
              % tuple(cells + [row["tcc_ratio"], row["gcc_ratio"]]))
        os.remove(src)

    figures = os.path.join(args.outdir, "figures.tsv")
    with open(figures, "w") as f:
        f.write("# lines\trounds\tbas2c_s\tbas2c_rss\ttcc_s\ttcc_rss\tgcc_s\tgcc_rss\ttcc_ratio\tgcc_ratio\n")
        for r in rows:
            f.write("%d\t%d\t%.6f\t%d\t%.6f\t%d\t%.6f\t%d\t%.3f\t%.3f\n"
                    % (r["lines"], r["rounds"], r["bas2c"][0], r["bas2c"][1], r["tcc"][0], r["tcc"][1],
                       r["gcc"][0], r["gcc"][1], r["tcc_ratio"], r["gcc_ratio"]))
    draw_chart(figures, os.path.join(args.outdir, "chart.png"))
    print("figures: %s\nchart:   %s" % (figures, os.path.join(args.outdir, "chart.png")))


def draw_chart(figures, png):
    """Time per line and peak memory per line against program size."""
    with open(figures) as f:
        sizes = [int(line.split()[0]) for line in f if not line.startswith("#")]
    plot = """
set terminal pngcairo size 1100,420 font "DejaVu Sans,10"
set output "{png}"
set datafile separator tab
set logscale x
set xrange [{lo}:{hi}]
set format x "%.0s%c"
set xlabel "source lines"
set key top left
set grid
set multiplot layout 1,2
set title "time per source line (median)"
set ylabel "microseconds"
set yrange [0:*]
plot "{fig}" using 1:($3/$1*1e6) with linespoints title "bas2c", \\
     "{fig}" using 1:($5/$1*1e6) with linespoints title "tcc -c (of bas2c's output)", \\
     "{fig}" using 1:($7/$1*1e6) with linespoints title "gcc -fsyntax-only (of it)"
set title "peak memory per source line"
set ylabel "bytes"
set logscale y
set yrange [*:*]
plot "{fig}" using 1:($4/$1) with linespoints title "bas2c", \\
     "{fig}" using 1:($6/$1) with linespoints title "tcc -c", \\
     "{fig}" using 1:($8/$1) with linespoints title "gcc -fsyntax-only"
unset multiplot
""".format(png=png, fig=figures, lo=min(sizes) / 2, hi=max(sizes) * 2)
    subprocess.run(["gnuplot"], input=plot, text=True, check=True)


# ---------------------------------------------------------------- hostile

# Each hostile input beside the same shape without its costly part (hostile.py).
HOSTILE = ("exits", "names")


def bench_hostile(args):
    subprocess.run([sys.executable, os.path.join(HERE, "hostile.py"), args.workdir], check=True)
    out = os.path.join(args.workdir, "out.c")
    ok = True
    print("%-8s %12s %12s %7s" % ("input", "hostile s", "plain s", "ratio"))
    for name in HOSTILE:
        commands = {
            "hostile": [args.bas2c, os.path.join(args.workdir, name + ".bas"), out],
            "plain": [args.bas2c, os.path.join(args.workdir, name + "0.bas"), out],
        }
        results = run_paired(commands, args.rounds or 5)
        ratio = median_ratio(results, "hostile", "plain")
        print("%-8s %12.3f %12.3f %7.2f" % (name, medians(results["hostile"])[0], medians(results["plain"])[0], ratio))
        ok = ok and ratio <= 3
    return 0 if ok else 1


# ------------------------------------------------------------------- heat

def built_by_bas2c_run(bas2c_run, program, folder, options=()):
    """The program bas2c-run builds from program with options (it also
    runs it once), kept in folder."""
    os.makedirs(folder, exist_ok=True)
    subprocess.run([bas2c_run, "--keep-c", folder] + list(options) + [program], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, check=True)
    return os.path.join(folder, os.path.splitext(os.path.basename(program))[0])


# The builds of the heat program: bas2c-run's first build of it (with
# tcc when it is installed), its build with the system's C compiler
# (--cc cc), and what bas2c-run runs from the second run of it on (a
# program whose first run took long is built with cc and kept), timed as
# a whole run of bas2c-run.
HEAT_BUILDS = (("tcc", ("--cc", "tcc"), "bas2c-run, first run (tcc)"),
               ("cc", ("--cc", "cc"), "bas2c-run --cc cc"))


def bench_heat(args):
    """The heat program as bas2c-run builds it against the same algorithm in
    C with doubles at -O2, in paired rounds."""
    commands = {}
    for name, options, _ in HEAT_BUILDS:
        commands[name] = [built_by_bas2c_run(args.bas2c_run, args.program, os.path.join(args.workdir, name), options)]
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(args.workdir, "cache"))
    commands["again"] = [args.bas2c_run, args.program]
    for _ in range(2):
        subprocess.run(commands["again"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=env, check=True)
    c = os.path.join(args.workdir, "c")
    subprocess.run(["cc", "-O2", "-o", c, args.c_program], check=True)
    commands["c"] = [c]
    for name, argv in commands.items():
        out = subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, text=True, check=True,
                             env=env).stdout
        print("%-6s %s" % (name, out.strip()))
    cost = launch_cost()
    results = run_paired(commands, args.rounds or 11, cost=cost, env=env)
    print("launching a program that does nothing: %.1f ms, taken off every time" % (cost * 1e3))
    print("%-40s %8s %8s %8s %9s %9s" % ("", "wall s", "CPU s", "peak MB", "/ C wall", "/ C CPU"))
    titles = HEAT_BUILDS + (("again", (), "bas2c-run, run again (whole run)"),
                            ("c", (), "C with doubles, cc -O2"))
    for name, _, title in titles:
        s, b = medians(results[name])
        print("%-40s %8.3f %8.3f %8.1f %9.2f %9.2f"
              % (title, s, statistics.median(r[2] for r in results[name]), b / 2**20,
                 median_ratio(results, name, "c"), median_ratio(results, name, "c", 2)))
    print("(ratios: the medians of the rounds' ratios)")
    return 0


# ------------------------------------------------------------------- loop

def bench_loop(args):
    """The edit-run loop: bas2c-run on a program from its start to its exit,
    a program just edited (a statement that differs from round to round is
    added at its end, so its C text is new and nothing is found in the
    cache) built by bas2c-run's own
    choice of compiler and by --cc cc, and the same program run again
    unchanged (found in the cache). The example reads a name and polls a
    key: it is given "Ada" and a space, and its files go to WORKDIR. The
    statement added is an assignment to the example's variable total."""
    with open(args.program) as f:
        source = f.read()
    files = os.path.join(args.workdir, "files")
    os.makedirs(files, exist_ok=True)
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(args.workdir, "cache"))
    answers = os.path.join(args.workdir, "answers")
    with open(answers, "w") as f:
        f.write("Ada\n")
    edited = {name: os.path.join(args.workdir, name + ".bas") for name in ("tcc", "cc", "again")}
    with open(edited["again"], "w") as f:
        f.write(source)
    options = ["--keys", " ", "--files", files]
    commands = {
        "tcc": [args.bas2c_run] + options + [edited["tcc"]],
        "cc": [args.bas2c_run, "--cc", "cc"] + options + [edited["cc"]],
        "again": [args.bas2c_run] + options + [edited["again"]],
    }
    titles = {"tcc": "edited, bas2c-run (tcc when installed)", "cc": "edited, bas2c-run --cc cc",
              "again": "unchanged, from the cache"}
    edits = [0]

    def run(name):
        if name != "again":
            edits[0] += 1
            with open(edited[name], "w") as f:
                f.write(source + "total = %d\n" % edits[0])
        with open(answers) as stdin:
            return run_once(commands[name], stdin=stdin, env=env)

    cost = launch_cost()
    results = run_paired(commands, args.rounds or 21, cost=cost, run=run)
    names = list(commands)
    print("launching a program that does nothing: %.1f ms, taken off every wall time" % (cost * 1e3))
    print("%-40s %9s %9s %8s %12s" % ("", "wall ms", "CPU ms", "peak MB", "CPU / again"))
    for name in names:
        s, b = medians(results[name])
        print("%-40s %9.1f %9.1f %8.1f %12.2f"
              % (titles[name], s * 1e3, statistics.median(r[2] for r in results[name]) * 1e3, b / 2**20,
                 median_ratio(results, name, "again", 2)))
    print("(medians over the rounds; ratios: the medians of the rounds' ratios)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="what", required=True)
    sizes = sub.add_parser("sizes")
    sizes.add_argument("bas2c")
    sizes.add_argument("include", help="the directory of the runtime header")
    sizes.add_argument("outdir", help="where figures.tsv and chart.png go")
    sizes.add_argument("sizes", type=int, nargs="+")
    sizes.add_argument("--rounds", type=int, default=0)
    sizes.add_argument("--recent", type=int, default=0)
    hostile = sub.add_parser("hostile")
    hostile.add_argument("bas2c")
    hostile.add_argument("workdir")
    hostile.add_argument("--rounds", type=int, default=0)
    heat = sub.add_parser("heat")
    heat.add_argument("bas2c_run")
    heat.add_argument("program", help="the BASIC program")
    heat.add_argument("c_program", help="the same algorithm in C")
    heat.add_argument("workdir")
    heat.add_argument("--rounds", type=int, default=0)
    loop = sub.add_parser("loop")
    loop.add_argument("bas2c_run")
    loop.add_argument("program", help="the BASIC program")
    loop.add_argument("workdir")
    loop.add_argument("--rounds", type=int, default=0)
    args = parser.parse_args()
    if args.what == "sizes":
        bench_sizes(args)
        return 0
    if args.what == "heat":
        return bench_heat(args)
    if args.what == "loop":
        return bench_loop(args)
    return bench_hostile(args)


if __name__ == "__main__":
    sys.exit(main())
