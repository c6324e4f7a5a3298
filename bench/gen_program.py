#!/usr/bin/env python3
"""Writes a BASIC program of about N lines for timing the translator.

The program grows by chunks: a few global DIMs, one FUNCTION and one SUB
with parameters, locals and a broad mix of statements, and some top-level
statements. Every reference picks a random name among all globals and
procedures declared so far, so a lookup that walked the declarations would
make translation time grow with the square of the program's size.

usage: gen_program.py [--recent K] LINES [OUTPUT]
  (standard output without OUTPUT; with --recent K every reference picks
  among the K names declared last, which keeps the working set small)
"""
import random
import sys


class Program:
    def __init__(self, seed=1, recent=0):
        self.rnd = random.Random(seed)
        self.recent = recent
        self.lines = []
        self.ints = []      # global int variables
        self.fixeds = []    # global DOUBLE variables
        self.strings = []   # global strings (char arrays)
        self.structs = []   # global variables of TYPE rec
        self.funcs = []     # FUNCTION fK(a AS INT, b AS DOUBLE, BYREF c AS INT, s[] AS CHAR) AS INT
        self.subs = []      # SUB sK(n AS INT, v AS DOUBLE)
        self.counter = 0

    def emit(self, text):
        self.lines.append(text)

    def pick(self, names, fallback):
        if not names:
            return fallback
        return self.rnd.choice(names[-self.recent:] if self.recent else names)

    def gi(self):
        return self.pick(self.ints, "g0")

    def gf(self):
        return self.pick(self.fixeds, "d0")

    def gs(self):
        return self.pick(self.strings, "s0")

    def gr(self):
        return self.pick(self.structs, "r0")

    def prologue(self):
        self.emit("' Generated program for timing the translator.")
        self.emit("TYPE pos")
        self.emit("  x AS INT")
        self.emit("  y AS INT")
        self.emit("END TYPE")
        self.emit("TYPE rec")
        self.emit("  name[16] AS CHAR")
        self.emit("  points AS INT")
        self.emit("  speed AS DOUBLE")
        self.emit("  at AS pos")
        self.emit("END TYPE")
        self.emit("DIM g0 AS INT")
        self.emit("DIM d0 AS DOUBLE")
        self.emit("DIM s0[20] AS CHAR")
        self.emit("DIM r0 AS rec")
        self.emit("DIM grid[8, 8] AS INT")
        self.ints.append("g0")
        self.fixeds.append("d0")
        self.strings.append("s0")
        self.structs.append("r0")

    def globals(self, count):
        for _ in range(count):
            self.counter += 1
            n = self.counter
            kind = self.rnd.randrange(10)
            if kind < 5:
                name = "Glob_Int_%d" % n
                self.emit("DIM %s AS INT" % name)
                self.ints.append(name.lower())
            elif kind < 8:
                name = "glob_fixed_%d" % n
                self.emit("DIM %s AS DOUBLE" % name)
                self.fixeds.append(name)
            elif kind < 9:
                name = "glob_text_%d" % n
                self.emit("DIM %s[24] AS CHAR" % name)
                self.strings.append(name)
            else:
                name = "glob_rec_%d" % n
                self.emit("DIM %s AS rec" % name)
                self.structs.append(name)

    def call_args(self, a, b, c, s):
        return "%s, %s, %s, %s" % (a, b, c, s)

    def function(self):
        k = len(self.funcs) + 1
        name = "compute_value_%d" % k
        e = self.emit
        e("FUNCTION %s(a AS INT, b AS DOUBLE, BYREF c AS INT, s[] AS CHAR) AS INT" % name)
        e("  DIM t AS INT")
        e("  DIM x AS DOUBLE")
        e("  DIM buf[24] AS CHAR")
        e("  x = b * 2 + a / 3")
        e("  t = a MOD 7 + c - %s" % self.gi())
        e("  FOR i = 1 TO a STEP 2")
        e("    %s = %s + i * 3" % (self.gi(), self.gi()))
        e("    IF %s > i THEN" % self.gi())
        e("      x = x / 1.5 + SIN(b) - %s" % self.gf())
        e("    ELSEIF %s = 0 THEN" % self.gi())
        e("      c = c + 1")
        e("    ELSE")
        e("      EXIT FOR")
        e("    END IF")
        e("  NEXT")
        e("  WHILE t > 0 AND x < 10.0")
        e("    t = t - 1")
        e("    x = x + SQRT(x) * %s" % self.gf())
        e("  WEND")
        e("  buf = s")
        e("  IF buf <> \"abc\" THEN buf = %s" % self.gs())
        e("  %s.points = %s.points + a" % (self.gr(), self.gr()))
        e("  %s.at.x = grid[a MOD 8, t MOD 8]" % self.gr())
        e("  PRINT \"v\", t, x")
        if self.funcs:
            e("  t = %s(%s) + %s" % (self.rnd.choice(self.funcs),
                                     self.call_args("a", "x", "c", "buf"), self.gi()))
        if self.subs:
            e("  CALL %s(t, x)" % self.rnd.choice(self.subs))
        e("  %s = t + ABS(a) - %s" % (name, name))
        e("END FUNCTION")
        self.funcs.append(name)

    def sub(self):
        k = len(self.subs) + 1
        name = "update_state_%d" % k
        e = self.emit
        e("SUB %s(n AS INT, v AS DOUBLE)" % name)
        e("  DIM local_%d AS INT" % k)
        e("  local_%d = n * 2 + %s" % (k, self.gi()))
        e("  %s = v * %s + local_%d" % (self.gf(), self.gf(), k))
        e("  IF %s = %s THEN %s = %s" % (self.gs(), self.gs(), self.gs(), self.gs()))
        e("END SUB")
        self.subs.append(name)

    def top_level(self, count):
        e = self.emit
        for _ in range(count):
            kind = self.rnd.randrange(8)
            if kind == 0 and self.funcs:
                e("%s = %s(%s)" % (self.gi(), self.rnd.choice(self.funcs),
                                   self.call_args(self.gi(), self.gf(), self.gi(), self.gs())))
            elif kind == 1 and self.subs:
                e("CALL %s(%s, %s)" % (self.rnd.choice(self.subs), self.gi(), self.gf()))
            elif kind == 2:
                e("%s = (%s + %s) * %s - %s / 2" % (self.gf(), self.gi(), self.gf(), self.gf(), self.gi()))
            elif kind == 3:
                e("IF %s < %s OR %s <> 3 THEN %s = NOT %s" % (self.gi(), self.gi(), self.gi(), self.gi(), self.gi()))
            elif kind == 4:
                e("PRINT %s, %s, %s" % (self.gs(), self.gi(), self.gf()))
            elif kind == 5:
                e("%s.name = %s" % (self.gr(), self.gs()))
            elif kind == 6:
                e("%s = COS(%s) + POW(%s, 2)" % (self.gf(), self.gf(), self.gf()))
            else:
                e("%s = %s MOD 5 + %s.at.y" % (self.gi(), self.gi(), self.gr()))

    def build(self, target):
        self.prologue()
        while len(self.lines) < target:
            self.globals(6)
            self.function()
            self.sub()
            self.top_level(8)
        del self.lines[target:]
        # Never cut a block open: the last chunk ends with top-level lines.
        while self.lines and not self.complete():
            self.lines.pop()

    def complete(self):
        last = self.lines[-1]
        return not last.startswith(" ") and not last.startswith(("FUNCTION", "SUB", "TYPE"))


def main():
    args = sys.argv[1:]
    recent = 0
    if len(args) >= 2 and args[0] == "--recent":
        recent = int(args[1])
        args = args[2:]
    if not args:
        sys.exit(__doc__)
    p = Program(recent=recent)
    p.build(int(args[0]))
    text = "\n".join(p.lines) + "\n"
    if len(args) > 1:
        with open(args[1], "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
