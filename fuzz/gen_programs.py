#!/usr/bin/env python3
"""Random programs of the BASIC dialect that bas2c translates, for the C
validity fuzzer (c_validity.py).

A program first declares names of every shape: CHAR, INT, LONG and DOUBLE
scalars, strings, arrays of one and two dimensions, dynamic arrays, TYPE
records with scalar, string, array and nested members, FUNCTIONs and SUBs
with value, BYREF and array parameters, and labels. Then come statements of
every kind of the grammar with random expressions over those names. Most of
it is well typed; a share of the expressions, arguments, targets and names
is deliberately of the wrong kind, because the point is to find programs
that bas2c accepts and whose C a C compiler refuses. No INLINE or OUTLINE
line is ever generated.

  gen_programs.py SEED                  one program on standard output
  gen_programs.py --out DIR FIRST COUNT   the programs FIRST .. FIRST+COUNT-1
                                          as DIR/<seed>.bas
  gen_programs.py --keywords FIRST COUNT  the keywords of src/front/keywords.def
                                          that those programs never use
  gen_programs.py --probes FIRST COUNT    the probe programs (below) instead

The same seed always gives the same program. Standard library only.
"""

import argparse
import os
import random
import re
import sys

DATATYPES = ("CHAR", "INT", "LONG", "DOUBLE")
LETTER = {"CHAR": "c", "INT": "i", "LONG": "l", "DOUBLE": "d"}

# '#' names: constants the runtime's header defines, and some it lacks.
KNOWN_CONSTANTS = ("KEY_UP", "KEY_DOWN", "KEY_LEFT", "KEY_RIGHT", "KEY_ENTER", "KEY_ESC", "KEY_SPACE",
                   "KEY_SELECT", "KEY_MENU", "KEY_HELP", "KEY_BACKSPACE", "KEY_TAB", "KEY_DEL", "ERR_NONE",
                   "ERR_NOT_FOUND", "ERR_RANGE", "FILE_READ", "FILE_APPEND", "FIXED_ONE", "ALIGN_LEFT",
                   "WRAP_WORD", "SPRITE_SIZE", "KRN_ERROR", "key_up")
UNKNOWN_CONSTANTS = ("KEY_F1", "NOSUCH", "MAX_SPRITES", "key_a", "RED")
# Keywords that are constant terms.
KEYWORD_CONSTANTS = ("WHITE", "LTGREY", "DKGREY", "BLACK", "FLIP_X", "FLIP_Y", "CAMERA", "TRUE", "FALSE",
                     "ERROR", "LEFT", "CENTER", "RIGHT", "CHAR", "WORD")
# Names that C, its headers or the runtime's header already declare: a
# program that declares one of them is a mistake the translator has to catch.
C_NAMES = ("index", "rindex", "random", "select", "time_t", "uint", "ulong", "div", "free", "rand", "system",
           "strcpy", "strlen", "strcmp", "memset", "bzero", "malloc", "calloc", "qsort", "atoi", "abort",
           "getenv", "alloca", "labs", "srand", "size_t", "wchar_t", "pid_t", "fd_set", "off_t", "fixed",
           "fixed_print", "fixed_sin", "onmessage", "krn_decimals", "asm", "typeof", "ffs", "strtok",
           "environ", "optarg", "errno", "stdin", "printf", "strcat", "fixed_to_int")
# The words C reserves: the translator refuses them already; a few keep that so.
C_KEYWORDS = ("signed", "unsigned", "volatile", "register", "sizeof", "union", "enum", "static", "const",
              "switch", "default", "continue", "float", "typedef", "struct", "extern", "auto", "case", "break",
              "do", "void", "return", "short", "main")
C_TAGS = ("timeval", "timespec", "random_data", "drand48_data", "sched_param", "tm")
MATH_ONE = ("SIN", "SINH", "ASIN", "ASINH", "ABS", "DABS", "INT", "COS", "COSH", "ACOS", "ACOSH", "TAN",
            "ACTAN", "ACTANH", "ATAN", "ATANH", "SQRT", "INV", "EXP", "LOG", "LOG10", "LOG2", "POW2", "RND")
MATH_TWO = ("POW", "SQR_POW")
STRING_CHARS = "abcxuXYZ 019 .,:-_%?!&*+/=<>()[]{};~^|$@\\\\'\t"
CHAR_LITERALS = "aZ0 .,%?!&*+-/=<>()[]{};~^|$@#'\"`"
# OPTION lines; C_STRINGS more often than the others, as it changes string literals.
OPTIONS = ("C_STRINGS", "C_STRINGS", "C_STRINGS", "TALVEX_STRINGS", "C_COORDS", "TALVEX_COORDS", "SPRITES 4",
           "3DSPRITES 2", "3DROOMS 3", "SHOW ON", "SHOW OFF", "ESCAPE ON", "ESCAPE OFF", "HELP ON", "HELP OFF",
           "MULTITASK ON", "MULTITASK OFF", "SPRITES 0", "3DROOMS 99999999999")


class Var:
    """A declared name that holds a value: a variable, an array, a
    parameter, a TYPE member, or a FUNCTION's result inside its body."""

    def __init__(self, name, base, shape="scalar", dynamic=False, param=None, spelling=None):
        self.name = name          # the name as declared
        self.base = base          # a datatype keyword, or the TypeDef of a record
        self.shape = shape        # "scalar", "array" (one dimension) or "matrix" (two)
        self.dynamic = dynamic    # a DIM whose size is not a constant
        self.param = param        # None, or the parameter form: "value", "byref" or "array"
        self.spelling = spelling  # a parameter's form as written: "value", "byval", "byref" or "array"

    @property
    def record(self):
        return isinstance(self.base, TypeDef)

    @property
    def is_string(self):
        return self.base == "CHAR" and self.shape == "array"


class TypeDef:
    """A TYPE record."""

    def __init__(self, name):
        self.name = name    # the TYPE's name
        self.members = []   # its members, Var records


class Proc:
    """A FUNCTION or SUB."""

    def __init__(self, name, returns, params):
        self.name = name        # the procedure's name
        self.returns = returns  # a datatype keyword for a FUNCTION, None for a SUB
        self.params = params    # the parameters, Var records


class Scope:
    """Where statements are being generated: the main program or a procedure."""

    def __init__(self, proc, names, labels):
        self.proc = proc      # the open Proc, or None in the main program
        self.names = names    # the visible Vars, innermost declaration first
        self.labels = labels  # the labels this scope defines (written or to write)
        self.loops = []       # the open FOR and WHILE blocks, innermost last
        self.written = set()  # labels already written


class Generator:
    """Writes one program, line by line, for one seed."""

    def __init__(self, seed):
        self.rng = random.Random(seed)  # every choice, so that a seed is one program
        r = self.rng
        # How often a slot gets something of the wrong kind; programs differ.
        self.mistake = r.choice((0.0, 0.01, 0.02, 0.03, 0.05, 0.08))
        self.lines = []                 # the program's lines so far
        self.indent = 0                 # the blocks open around the next line
        self.counter = 0                # numbers the fresh names
        self.types = []                 # the TYPEs declared, usable by later DIMs
        self.globals = []               # the program's variables declared so far
        self.procs = []                 # every FUNCTION and SUB, planned before any is written
        self.defined = set()            # the names of the procedures whose definition is written
        self.all_labels = []            # the labels of every scope
        self.budget = r.randint(3, 45)  # statements still to write
        self.comments = True            # whether a line may end in a comment
        self.max_depth = r.choice((1, 2, 2, 3))  # how deep blocks may nest

    # ---- small helpers -------------------------------------------------

    def chance(self, p):
        return self.rng.random() < p

    def oops(self, scale=1.0):
        """Whether this slot gets a deliberate mistake."""
        return self.rng.random() < self.mistake * scale

    def pick(self, seq):
        return self.rng.choice(seq)

    def weighted(self, table):
        """One entry of a table of (weight, value) pairs."""
        total = sum(w for w, _ in table)
        x = self.rng.uniform(0, total)
        for w, v in table:
            x -= w
            if x <= 0:
                return v
        return table[-1][1]

    def fresh(self, prefix):
        self.counter += 1
        if self.oops(0.05):
            # A name longer than 31 characters, the limit of old C compilers.
            return "%s%d_%s" % (prefix, self.counter, "long_name_" * 4)
        return "%s%d" % (prefix, self.counter)

    def emit(self, text):
        comment = ""
        if self.comments and self.chance(0.04):
            comment = " ' " + self.pick(("note", "x = 1", "\"quoted\"", "it's", "END IF"))
        self.lines.append("  " * self.indent + text + comment)

    def name_for(self, prefix, scope=None):
        """A fresh name, or now and then one that C already declares or
        one that the scope already has (a variable, parameter or procedure)."""
        if self.oops(0.3):
            return self.pick(C_KEYWORDS) if self.chance(0.1) else self.pick(C_NAMES)
        if scope is not None and self.oops(0.3):
            taken = [v.name for v in scope.names] + [p.name for p in self.procs]
            if taken:
                return self.pick(taken)
        return self.fresh(prefix)

    # ---- names of each kind -------------------------------------------

    def vars_where(self, scope, test):
        return [v for v in scope.names if test(v)]

    def numeric_scalars(self, scope):
        return self.vars_where(scope, lambda v: v.shape == "scalar" and not v.record)

    def strings(self, scope):
        return self.vars_where(scope, lambda v: v.is_string)

    def records(self, scope):
        return self.vars_where(scope, lambda v: v.record)

    def functions(self):
        return [p for p in self.procs if p.returns]

    def subs(self):
        return [p for p in self.procs if not p.returns]

    def known_procs(self, scope):
        """The procedures a bare name may call: those defined before, and
        the open one outside of which a FUNCTION's name is its result."""
        return [p for p in self.procs if p.name in self.defined and p is not scope.proc]

    # ---- names with subscripts and members -------------------------------

    def index(self, scope, depth):
        """A subscript's expression: mostly a small number or a variable."""
        if self.chance(0.7):
            v = self.numeric_scalars(scope)
            return self.pick(v).name if v and self.chance(0.5) else str(self.rng.randint(0, 3))
        return self.value(scope, "num", depth + 2)

    def subscript(self, scope, count, depth):
        """A subscript of `count` indices (or, by mistake, of another count)."""
        if self.oops():
            count = self.pick((0, 1, 2))
        if count == 0:
            return ""
        return "[" + ", ".join(self.index(scope, depth) for _ in range(count)) + "]"

    @staticmethod
    def dims(v):
        return {"scalar": 0, "array": 1, "matrix": 2}[v.shape]

    def one_value_of(self, scope, v, depth, want):
        """v written so that it is what `want` asks for: "num" one number,
        "str" a whole string, "record" one record, "whole" v as declared."""
        if want == "whole":
            return v.name
        if want == "str":
            # A string, or one row of a two-dimensional CHAR array.
            return v.name if v.shape == "array" else v.name + self.subscript(scope, 1, depth)
        return v.name + self.subscript(scope, self.dims(v), depth)

    @staticmethod
    def fits(v, want):
        if want == "num":
            return not v.record
        if want == "str":
            return v.base == "CHAR" and v.shape != "scalar"
        if want == "record":
            return v.record
        return True

    def reaches(self, t, want):
        """Whether some member chain of the TYPE t ends in `want`."""
        return any(self.fits(m, want) or (m.record and self.reaches(m.base, want)) for m in t.members)

    def member_path(self, scope, t, depth, want):
        """A member chain below a record of the TYPE t that ends in `want`."""
        choices = [m for m in t.members if self.fits(m, want) or (m.record and self.reaches(m.base, want))]
        if not choices:
            return None
        m = self.pick(choices)
        if self.fits(m, want) and (not m.record or not self.reaches(m.base, want) or self.chance(0.5)):
            return self.one_value_of(scope, m, depth, want)
        rest = self.member_path(scope, m.base, depth, want)
        return m.name + self.subscript(scope, self.dims(m), depth) + "." + rest if rest else None

    def member(self, scope, depth, want):
        """A member chain of kind `want` ("num", "str" or "record")."""
        heads = [r for r in self.records(scope) if self.reaches(r.base, want)]
        if not heads:
            return None
        r = self.pick(heads)
        path = self.member_path(scope, r.base, depth, want)
        if path is None:
            return None
        return r.name + self.subscript(scope, self.dims(r), depth) + "." + path

    def scalar(self, scope, want, depth=1):
        """What the grammar calls a scalar: a name, with or without a
        subscript, that is what `want` asks for ("num", "str", "record",
        "whole", "int": one INT)."""
        if want == "int":
            found = self.vars_where(scope, lambda v: v.base == "INT" and not v.record)
            want = "num"
        elif want == "whole":
            found = self.vars_where(scope, lambda v: v.shape != "scalar")
        else:
            found = self.vars_where(scope, lambda v: self.fits(v, want))
        if not found:
            return None
        return self.one_value_of(scope, self.pick(found), depth, want)

    def record_value(self, scope, of_type=None):
        """One record, of the given TYPE when one is given."""
        found = [r for r in self.records(scope) if of_type is None or r.base is of_type]
        options = []
        if found:
            r = self.pick(found)
            options.append(lambda: r.name + self.subscript(scope, self.dims(r), 2))
        inner = self.member(scope, 2, "record")
        if inner and of_type is None:
            options.append(lambda: inner)
        return self.pick(options)() if options else None

    def whole_array(self, scope, base=None):
        found = self.vars_where(scope, lambda v: v.shape != "scalar" and (base is None or v.base == base))
        return self.pick(found).name if found else None

    # ---- expressions ------------------------------------------------------

    def value(self, scope, kind, depth=0):
        """An expression of the kind asked for ("num", "str", "array",
        "record"), or, by mistake, of another kind."""
        if self.oops():
            kind = self.pick(("num", "str", "array", "matrix", "record", "void", "strlit"))
        made = None
        if kind == "str":
            made = self.string(scope, depth)
        elif kind == "strlit":
            made = self.string_literal()
        elif kind == "array":
            made = self.whole_array(scope)
        elif kind == "matrix":
            m = self.vars_where(scope, lambda v: v.shape == "matrix")
            made = self.pick(m).name if m else None
        elif kind == "record":
            made = self.record_value(scope)
        elif kind == "void":
            subs = [p for p in self.subs()]
            if subs:
                s = self.pick(subs)
                if s.name in self.defined and (not s.params or self.chance(0.3)):
                    made = s.name
                else:
                    made = "%s(%s)" % (s.name, self.arguments(scope, s))
        return made or self.number(scope, depth)

    def number(self, scope, depth=0):
        if depth >= 3 or self.chance(0.5 + 0.2 * depth):
            return self.number_atom(scope, depth)
        form = self.weighted(((6, "binary"), (1, "not"), (1, "neg"), (1, "plus"), (2, "paren"),
                              (1, "strcmp")))
        if form == "binary":
            op = self.pick(("+", "-", "*", "/", "MOD", "<", ">", "<=", ">=", "<>", "=", "AND", "OR"))
            return "%s %s %s" % (self.value(scope, "num", depth + 1), op, self.value(scope, "num", depth + 1))
        if form == "not":
            return "NOT " + self.value(scope, "num", depth + 1)
        if form == "neg":
            return "-" + self.value(scope, "num", depth + 1)
        if form == "plus":
            return "+" + self.value(scope, "num", depth + 1)
        if form == "paren":
            return "(" + self.value(scope, "num", depth + 1) + ")"
        # A comparison takes all that follows as its right operand: parentheses
        # keep the string comparison whole.
        op = self.pick(("=", "<>", "<", ">", "<=", ">="))
        return "(%s %s %s)" % (self.value(scope, "str", depth + 1), op, self.value(scope, "str", depth + 1))

    def number_atom(self, scope, depth):
        form = self.weighted(((4, "int"), (2, "double"), (1, "char"), (1, "hash"), (1, "keyword"),
                              (8, "scalar"), (3, "member"), (3, "call"), (2, "math"), (3, "device")))
        made = None
        if form == "int":
            made = self.int_literal()
        elif form == "double":
            made = self.pick(("1.5", "0.25", ".5", "3.0", "100.125", "32767.5", "0.0001"))
        elif form == "char":
            made = self.char_literal()
        elif form == "hash":
            made = "#" + (self.pick(UNKNOWN_CONSTANTS) if self.oops() else self.pick(KNOWN_CONSTANTS))
        elif form == "keyword":
            made = self.pick(KEYWORD_CONSTANTS)
        elif form == "scalar":
            made = self.scalar(scope, "num", depth)
        elif form == "member":
            made = self.member(scope, depth, "num")
        elif form == "call":
            made = self.function_call(scope, depth)
        elif form == "math":
            made = self.math(scope, depth)
        elif form == "device":
            made = self.device_function(scope, depth)
        return made or self.int_literal()

    def int_literal(self):
        if self.oops(0.2):
            return self.pick(("99999999999999999999", "2147483648", "0", "65535"))
        return str(self.pick((0, 1, 2, 3, 5, 7, 10, 12, 20, 100, 255, 1000, 32767)))

    def char_literal(self):
        c = self.pick(CHAR_LITERALS) if self.oops() else self.pick("aZ0 .x")
        return "\\%s\\" % c

    def string_literal(self):
        n = self.rng.randint(0, 8) if not self.oops(0.1) else 300
        pool = STRING_CHARS if self.oops(2) else "abc XYZ019.,:"
        return '"' + "".join(self.pick(pool) for _ in range(n)) + '"'

    def string(self, scope, depth=0):
        form = self.weighted(((4, "literal"), (6, "scalar"), (2, "member"), (1, "paren")))
        made = None
        if form == "scalar":
            made = self.scalar(scope, "str", depth)
        elif form == "member":
            made = self.member(scope, depth, "str")
        elif form == "paren" and depth < 3:
            made = "(" + self.string(scope, depth + 1) + ")"
        return made or self.string_literal()

    def arguments(self, scope, proc, depth=1):
        """The arguments of a call of proc: one per parameter, each of the
        parameter's kind, or, by mistake, one too few or too many or of the
        wrong kind."""
        args = [self.argument(scope, p, depth) for p in proc.params]
        if self.oops(0.5):
            if args and self.chance(0.5):
                args.pop()
            else:
                args.append(self.value(scope, "num", depth))
        return ", ".join(args)

    def argument(self, scope, param, depth):
        if param.param == "array":
            same = self.whole_array(scope, param.base) if param.base != "CHAR" or self.chance(0.3) else None
            if param.base == "CHAR" and not same:
                same = self.scalar(scope, "str", depth)
            if same and not self.oops():
                return same
            return self.value(scope, self.pick(("array", "str", "num", "matrix")), depth)
        if param.param == "byref":
            same = self.vars_where(scope, lambda v: v.base == param.base and v.shape == "scalar")
            if same and not self.oops():
                return self.pick(same).name
            made = self.weighted(((3, lambda: self.target(scope, "num")),
                                  (1, lambda: self.value(scope, "num", depth)),
                                  (1, lambda: self.target(scope, "any"))))()
            return made or self.value(scope, "num", depth)
        kind = "str" if param.base == "CHAR" and self.oops() else "num"
        return self.value(scope, kind, depth)

    def function_call(self, scope, depth):
        funcs = self.functions()
        if not funcs:
            return None
        f = self.pick(funcs)
        if not f.params and f in self.known_procs(scope) and self.chance(0.5):
            return f.name
        return "%s(%s)" % (f.name, self.arguments(scope, f, depth + 1))

    def math(self, scope, depth):
        if self.chance(0.8):
            return "%s(%s)" % (self.pick(MATH_ONE), self.value(scope, "num", depth + 1))
        return "%s(%s, %s)" % (self.pick(MATH_TWO), self.value(scope, "num", depth + 1),
                               self.value(scope, "num", depth + 1))

    def string_name(self, scope):
        """A name that NEXTFILE, FILELIST and DIALOG write as it is."""
        if self.oops():
            return self.pick(("", "nosuch", self.any_name(scope)))
        s = self.strings(scope)
        return self.pick(s).name if s else "nosuch"

    def int_name(self, scope):
        """A name that MENU, MENUXY and 3DGET pass by address."""
        ints = self.vars_where(scope, lambda v: v.base == "INT" and v.shape == "scalar")
        if ints and not self.oops():
            return self.pick(ints).name
        return self.any_name(scope)

    def any_name(self, scope):
        names = [v.name for v in scope.names] + [p.name for p in self.procs] + ["nosuch"]
        return self.pick(names)

    def device_function(self, scope, depth):
        d = depth + 1
        n = lambda: self.value(scope, "num", d)
        s = lambda: self.value(scope, "str", d)
        return self.weighted((
            (2, lambda: "KEY"),
            (2, lambda: "KEY(%s)" % n()),
            (1, lambda: "GETKEY"),
            (1, lambda: "CHAR(%s)" % n()),
            (1, lambda: "GETCHAR"),
            (1, lambda: "EOF(%s)" % n()),
            (1, lambda: "COLLISION(%s, %s)" % (n(), n())),
            (1, lambda: "3DCOLLISION(%s, %s, %s)" % (n(), n(), n())),
            (1, lambda: "USERMENU(%s, %s)" % (n(), n())),
            (1, lambda: "TOCYID(%s)" % s()),
            (1, lambda: "TOUSER(%s)" % s()),
            (1, lambda: "DIALOG(%s, %s)" % (n(), s())),
            (1, lambda: "DIALOG(%s, %s, %s, %s)" % (n(), s(), self.string_name(scope), n())),
            (1, lambda: "NEXTFILE(%s)" % self.string_name(scope)),
            (1, lambda: "FILELIST(%s, %s, %s)" % (n(), n(), self.string_name(scope))),
            (1, lambda: "EXISTS(%s)" % s()),
            (2, lambda: "LEN(%s)" % s()),
            (1, lambda: "STRINGWIDTH(%s)" % s()),
            (1, lambda: "STRINGHEIGHT(%s)" % s()),
            (1, lambda: "WRAP(%s, %s, %s, %s, %s, %s, %s)" % (s(), n(), n(), n(), n(),
                                                            self.pick(("LEFT", "CENTER", "RIGHT", "1")),
                                                            self.pick(("CHAR", "WORD", "0")))),
        ))()

    # ---- targets ------------------------------------------------------------

    def target(self, scope, kind):
        """The left side of an assignment: "num" (a single number), "str"
        (a whole string), "record", or "any" of them or a whole array."""
        if kind == "any":
            kind = self.pick(("num", "num", "str", "record", "whole"))
        if kind == "num" and scope.proc and scope.proc.returns and self.chance(0.15):
            return scope.proc.name
        if kind == "record":
            return self.record_value(scope)
        if kind != "whole" and self.chance(0.3):
            m = self.member(scope, 1, kind)
            if m:
                return m
        return self.scalar(scope, kind)

    def scalar_target(self, scope, want):
        """The variable of INPUT, SPRINT, MID, PUT and the like (a scalar
        of the grammar), or, by mistake, a name of another kind."""
        if self.oops():
            return self.scalar(scope, self.pick(("whole", "record", "num", "str"))) or self.odd_name(scope)
        return self.scalar(scope, want) or self.odd_name(scope)

    def odd_name(self, scope):
        """A name that is not a variable of the kind a slot wants."""
        names = [p.name for p in self.known_procs(scope)] + [v.name for v in scope.names]
        return self.pick(names) if names else "nosuch"

    def odd_target(self, scope):
        """A left side that is not a variable, by mistake."""
        return self.weighted((
            (2, lambda: self.pick([p.name for p in self.known_procs(scope)] or ["1"])),
            (1, lambda: self.int_literal()),
            (1, lambda: self.string_literal()),
            (1, lambda: self.pick(("WHITE", "BLACK", "FLIP_X", "CAMERA", "TRUE", "FALSE", "ERROR", "LEFT",
                                   "CENTER", "WORD"))),
            (1, lambda: "#" + self.pick(KNOWN_CONSTANTS)),
            (1, lambda: self.math(scope, 2)),
            (1, lambda: self.device_function(scope, 2)),
            (2, lambda: self.whole_array(scope) or "1"),
            (1, lambda: self.record_value(scope) or "1"),
        ))()

    # ---- declarations -------------------------------------------------------

    def size(self, scope):
        """The size of a DIM: a constant mostly, by mistake something else."""
        if self.oops():
            return self.weighted(((1, "0"), (1, "-1"), (1, "2.5"), (1, '"ab"'), (1, "TRUE"), (1, "99999999999"),
                                  (1, "#" + self.pick(KNOWN_CONSTANTS + UNKNOWN_CONSTANTS)),
                                  (1, "\\a\\"), (1, "ERROR"), (1, "WHITE"), (2, self.value(scope, "num", 2))))
        return str(self.pick((1, 2, 3, 4, 8, 10, 20, 40)))

    def declaration(self, scope, local):
        """One DIM of a random shape; returns the Var, or None when the
        line declares nothing that can be used."""
        prefix = "k" if local else "g"
        shape = self.weighted(((6, "scalar"), (3, "string"), (3, "array"), (2, "matrix"), (2, "dynamic"),
                               (3, "record"), (1, "records"), (1, "recdyn"), (1, "charmatrix")))
        base = self.pick(DATATYPES)
        if shape in ("record", "records", "recdyn"):
            if not self.types:
                shape = "scalar"
            else:
                base = self.pick(self.types)
        if shape == "string" or shape == "charmatrix":
            base = "CHAR"
        type_text = base.name if isinstance(base, TypeDef) else base
        if self.oops(0.3) and isinstance(base, TypeDef):
            type_text = self.pick(("nosuch", base.name))
        letter = "r" if isinstance(base, TypeDef) else LETTER[base]
        if shape in ("scalar", "record"):
            name = self.name_for(prefix + letter, scope)
            self.emit("DIM %s AS %s" % (name, type_text))
            return Var(name, base)
        if shape in ("string", "array", "records"):
            name = self.name_for(prefix + ("s" if shape == "string" else "a" + letter), scope)
            self.emit("DIM %s[%s] AS %s" % (name, self.size(scope), type_text))
            return Var(name, base, "array")
        if shape in ("matrix", "charmatrix"):
            name = self.name_for(prefix + "m" + letter, scope)
            first = self.size(scope)
            second = self.value(scope, "num", 2) if (local or self.oops()) and self.chance(0.5) else self.size(scope)
            self.emit("DIM %s[%s, %s] AS %s" % (name, first, second, type_text))
            return Var(name, base, "matrix")
        name = self.name_for(prefix + "v" + letter, scope)
        size = self.value(scope, "num", 1)
        if re.fullmatch(r"\d+", size):
            size = size + " + 1"
        self.emit("DIM %s[%s] AS %s" % (name, size, type_text))
        return Var(name, base, "array", dynamic=True)

    def type_definition(self):
        t = TypeDef(self.pick(C_TAGS) if self.oops(0.3) else self.fresh("rec"))
        self.emit("TYPE %s" % t.name)
        self.indent += 1
        for _ in range(self.rng.randint(1 if not self.oops() else 0, 4)):
            shape = self.weighted(((5, "scalar"), (3, "string"), (2, "array"), (1, "matrix"), (2, "record"),
                                   (1, "records"), (1, "dim")))
            mname = self.pick(("x", "y", "n", "v", "name", "val", "cnt", "item", "fixed", "index"))
            mname = mname if self.oops() or mname not in [m.name for m in t.members] else self.fresh("m")
            if mname in [m.name for m in t.members] and not self.oops():
                mname = self.fresh("m")
            base = self.pick(DATATYPES)
            if shape in ("record", "records"):
                if not self.types:
                    shape = "scalar"
                else:
                    base = self.pick(self.types)
            type_text = base.name if isinstance(base, TypeDef) else base
            if shape == "dim":
                # A DIM inside TYPE declares a variable of the program.
                name = self.fresh("gt")
                self.emit("DIM %s AS %s" % (name, self.pick(DATATYPES)))
                continue
            if shape == "scalar" or shape == "record":
                self.emit("%s AS %s" % (mname, type_text))
                t.members.append(Var(mname, base))
            elif shape == "string":
                self.emit("%s[%s] AS CHAR" % (mname, self.size(Scope(None, [], []))))
                t.members.append(Var(mname, "CHAR", "array"))
            elif shape == "array" or shape == "records":
                self.emit("%s[%s] AS %s" % (mname, self.size(Scope(None, [], [])), type_text))
                t.members.append(Var(mname, base, "array"))
            else:
                self.emit("%s[%s, %s] AS %s" % (mname, self.size(Scope(None, [], [])),
                                                self.size(Scope(None, [], [])), type_text))
                t.members.append(Var(mname, base, "matrix"))
        self.indent -= 1
        self.emit("END TYPE")
        if t.name not in C_TAGS or self.chance(0.5):
            self.types.append(t)

    def plan_procedure(self):
        returns = self.pick(DATATYPES) if self.chance(0.55) else None
        name = self.name_for("f" if returns else "sb", Scope(None, list(self.globals), []))
        params = []
        used = set()
        for _ in range(self.weighted(((3, 0), (4, 1), (3, 2), (2, 3), (1, 5)))):
            form = self.weighted(((4, "value"), (2, "byref"), (2, "array"), (1, "byval")))
            base = self.pick(DATATYPES)
            pname = self.fresh("p" + LETTER[base])
            if self.oops(0.5):
                pname = self.pick(sorted(used) + [name, "gi1", "x"]) if used or self.chance(0.5) else name
            used.add(pname)
            params.append(Var(pname, base, "array" if form == "array" else "scalar",
                              param="value" if form == "byval" else form, spelling=form))
        return Proc(name, returns, params)

    def procedure_head(self, p):
        parts = []
        for v in p.params:
            if v.spelling == "array":
                parts.append("%s[] AS %s" % (v.name, v.base))
            elif v.spelling == "byref":
                parts.append("BYREF %s AS %s" % (v.name, v.base))
            elif v.spelling == "byval":
                parts.append("BYVAL %s AS %s" % (v.name, v.base))
            else:
                parts.append("%s AS %s" % (v.name, v.base))
        plist = "(" + ", ".join(parts) + ")" if parts or self.chance(0.3) else ""
        if p.returns:
            return "FUNCTION %s%s AS %s" % (p.name, plist, p.returns)
        return "SUB %s%s" % (p.name, plist)

    def procedure(self, p):
        self.emit(self.procedure_head(p))
        self.indent += 1
        visible = list(reversed(p.params)) + list(reversed(self.globals))
        if p.returns:
            visible.insert(0, Var(p.name, p.returns))
        scope = Scope(p, visible, self.plan_labels())
        for _ in range(self.rng.randint(0, 3)):
            v = self.declaration(scope, local=True)
            if v:
                scope.names.insert(0, v)
        # A procedure needs a body: one statement at least.
        self.budget = max(self.budget, 1)
        self.block(scope, self.rng.randint(1, 6), 0)
        self.close_labels(scope)
        self.indent -= 1
        ends = ("END FUNCTION", "END SUB") if p.returns else ("END SUB", "END FUNCTION")
        self.emit(ends[1] if self.oops(0.3) else ends[0])
        self.defined.add(p.name)

    def plan_labels(self):
        labels = [self.fresh("lab") for _ in range(self.weighted(((4, 0), (3, 1), (2, 2))))]
        self.all_labels += labels
        return labels

    def close_labels(self, scope):
        """Writes the labels of the scope that no statement has written yet."""
        for lab in scope.labels:
            if lab not in scope.written:
                self.emit("%s:" % lab)
                scope.written.add(lab)

    # ---- statements ---------------------------------------------------------

    def block(self, scope, count, depth):
        for _ in range(count):
            if self.budget <= 0:
                break
            self.budget -= 1
            self.statement(scope, depth)

    def statement(self, scope, depth):
        table = [
            (14, self.assignment), (5, self.call_statement), (4, self.print_statement),
            (2, self.input_statement), (3, self.file_statement), (2, self.string_statement),
            (8, self.device_statement), (2, self.goto_statement), (1, self.on_statement),
            (1, self.label_statement), (2, self.line_if), (1, self.inner_dim), (1, self.option_line),
            (1, self.exit_statement), (1, self.odd_statement),
        ]
        if depth < self.max_depth:
            table += [(4, self.if_block), (3, self.for_block), (2, self.while_block)]
        self.weighted(table)(scope, depth)

    def simple_statement(self, scope):
        """The text of one statement that a one-line IF may hold."""
        saved = self.lines
        self.lines = []
        indent, comments = self.indent, self.comments
        self.indent, self.comments = 0, False
        self.weighted(((5, self.assignment), (2, self.call_statement), (2, self.print_statement),
                       (2, self.goto_statement), (2, self.exit_statement), (3, self.device_statement),
                       (1, self.file_statement), (1, self.string_statement), (1, self.line_if),
                       (1, self.input_statement)))(scope, 9)
        text = self.lines[0] if self.lines else "CLS"
        self.lines = saved
        self.indent, self.comments = indent, comments
        return text

    def assignment(self, scope, depth):
        kind = self.weighted(((8, "num"), (3, "str"), (1, "record")))
        target = self.target(scope, kind)
        if target is None or self.oops(0.5):
            target, kind = self.odd_target(scope) if self.oops(2) else self.target(scope, "num"), "num"
        if target is None:
            return
        if kind == "record":
            rhs = self.record_value(scope) if self.oops() else self.record_like(scope, target)
        else:
            rhs = self.value(scope, kind)
        self.emit("%s = %s" % (target, rhs))

    def record_like(self, scope, target):
        """A record of the same TYPE as the one the target names."""
        name = re.match(r"[a-z0-9_]+", target).group(0)
        for r in self.records(scope):
            if r.name == name and "." not in target:
                return self.record_value(scope, r.base) or target
        return target

    def call_statement(self, scope, depth):
        if self.oops(0.05):
            self.emit("CALL %s(%s)" % (self.pick(("nosuch", "onmessage", "main")), self.value(scope, "num")))
            return
        if not self.procs:
            self.device_statement(scope, depth)
            return
        p = self.pick(self.procs)
        form = self.weighted(((3, "call"), (3, "plain"), (1, "bare")))
        if form == "bare" and (not p.params or self.oops()):
            self.emit(p.name if self.chance(0.5) else "CALL " + p.name)
            return
        args = self.arguments(scope, p)
        self.emit(("CALL " if form == "call" else "") + "%s(%s)" % (p.name, args))

    def items(self, scope):
        return ", ".join(self.value(scope, self.pick(("num", "num", "str"))) for _ in range(self.rng.randint(1, 4)))

    def print_statement(self, scope, depth):
        self.weighted((
            (4, lambda: self.emit("PRINT " + self.items(scope))),
            (1, lambda: self.emit("PRINT")),
            (2, lambda: self.emit("PRINT #%s, %s" % (self.file_number(scope), self.items(scope)))),
            (2, lambda: self.emit("PRINTXY %s, %s, %s" % (self.value(scope, "num"), self.value(scope, "num"),
                                                          self.items(scope)))),
            (2, lambda: self.emit("SPRINT %s, %s" % (self.scalar_target(scope, "str"), self.items(scope)))),
        ))()

    def file_number(self, scope):
        """The term after PRINT #: a literal or a variable."""
        if self.oops():
            return self.pick((self.string_literal(), self.target(scope, "any") or "1", "1.5", "#KEY_UP",
                              self.math(scope, 2), "TRUE"))
        v = self.numeric_scalars(scope)
        return self.pick(v).name if v and self.chance(0.5) else str(self.rng.randint(0, 3))

    def input_target(self, scope):
        return self.scalar_target(scope, self.pick(("num", "num", "str")))

    def input_statement(self, scope, depth):
        prompt = self.value(scope, "str")
        target = self.input_target(scope)
        self.weighted((
            (1, lambda: self.emit("INPUT %s" % target)),
            (2, lambda: self.emit("INPUT %s, %s" % (prompt, target))),
            (1, lambda: self.emit("INPUTXY %s, %s, %s, %s" % (self.value(scope, "num"), self.value(scope, "num"),
                                                              prompt, target))),
            (1, lambda: self.emit("INPUTXY %s, %s, %s" % (self.value(scope, "num"), self.value(scope, "num"),
                                                          target))),
        ))()

    def transfer_target(self, scope):
        """The variable of PUT and GET."""
        return self.scalar_target(scope, self.pick(("num", "str", "num", "whole")))

    def file_statement(self, scope, depth):
        n = lambda: self.value(scope, "num")
        s = lambda: self.value(scope, "str")
        mode = lambda: self.pick(("READ", "WRITE", "APPEND", "ARCHIVE"))
        self.weighted((
            (2, lambda: self.emit("OPEN %s FOR %s AS %s" % (s(), mode(), n()))),
            (1, lambda: self.emit("OPEN %s AS %s" % (s(), n()))),
            (1, lambda: self.emit("CLOSE %s" % n())),
            (1, lambda: self.emit("CLOSE")),
            (1, lambda: self.emit("FINDFILE %s" % s())),
            (1, lambda: self.emit("RENAME %s, %s" % (s(), s()))),
            (1, lambda: self.emit("REMOVE %s" % s())),
            (1, lambda: self.emit("LOAD %s" % s())),
            (1, lambda: self.emit("PUT %s, %s, %s" % (n(), n(), self.transfer_target(scope)))),
            (1, lambda: self.emit("PUT %s, , %s" % (n(), self.transfer_target(scope)))),
            (1, lambda: self.emit("PUT %s, %s" % (n(), n()))),
            (1, lambda: self.emit("GET %s, %s, %s" % (n(), n(), self.transfer_target(scope)))),
            (1, lambda: self.emit("GET %s, , %s" % (n(), self.transfer_target(scope)))),
            (1, lambda: self.emit("GET %s, %s" % (n(), n()))),
        ))()

    def string_statement(self, scope, depth):
        n = lambda: self.value(scope, "num")
        s = lambda: self.value(scope, "str")
        t = lambda: self.scalar_target(scope, "str")
        self.weighted((
            (1, lambda: self.emit("MID %s, %s, %s" % (t(), s(), n()))),
            (1, lambda: self.emit("MID %s, %s, %s, %s" % (t(), s(), n(), n()))),
            (1, lambda: self.emit("RIGHT %s, %s, %s" % (t(), s(), n()))),
            (1, lambda: self.emit("TOKENIZE %s, %s, %s" % (s(), s(), ", ".join(t() for _ in
                                                                               range(self.rng.randint(1, 3)))))),
        ))()

    def device_statement(self, scope, depth):
        n = lambda: self.value(scope, "num")
        s = lambda: self.value(scope, "str")
        ns = lambda k: ", ".join(n() for _ in range(k))
        fg = lambda: self.pick(("BACKGROUND", "FOREGROUND"))
        self.weighted((
            (1, lambda: self.emit("WAIT %s" % n())),
            (1, lambda: self.emit("LINE %s" % ns(4))),
            (1, lambda: self.emit("POINT %s" % ns(2))),
            (1, lambda: self.emit("CLS")),
            (1, lambda: self.emit("INK %s" % n())),
            (1, lambda: self.emit("BEEP %s" % n())),
            (1, lambda: self.emit("PAPER %s" % n())),
            (1, lambda: self.emit("FONT %s" % n())),
            (1, lambda: self.emit("3DROOM %s" % n())),
            (1, lambda: self.emit("3DSPRITE %s" % ns(2))),
            (1, lambda: self.emit("3DREDRAW")),
            (1, lambda: self.emit("3DREDRAW %s" % n())),
            (1, lambda: self.emit("3DWALL %s" % ns(5))),
            (1, lambda: self.emit("3DMOVE %s" % ns(4))),
            (1, lambda: self.emit("3DRMOVE %s" % ns(4))),
            (1, lambda: self.emit("3DGET %s, %s, %s, %s" % (n(), self.int_name(scope), self.int_name(scope),
                                                            self.int_name(scope)))),
            (1, lambda: self.emit("SPRITE %s" % n())),
            (1, lambda: self.emit("SPRITE %s, %s" % (n(), s()))),
            (1, lambda: self.emit("SPRITE_GET %s, %s" % (n(), ", ".join(self.sprite_target(scope)
                                                                        for _ in range(6))))),
            (1, lambda: self.emit("MOVE %s" % ns(3))),
            (1, lambda: self.emit("MOVE %s" % ns(4))),
            (1, lambda: self.emit("MOVE %s" % ns(5))),
            (1, lambda: self.emit("REDRAW")),
            (1, lambda: self.emit("REDRAW %s" % n())),
            (1, lambda: self.emit("REDRAW ALL")),
            (1, lambda: self.emit("REDRAW SHOW")),
            (1, lambda: self.emit("MUSIC %s" % fg())),
            (1, lambda: self.emit("MUSIC %s, %s" % (fg(), s()))),
            (1, lambda: self.emit("MUSIC %s, STOP" % fg())),
            (1, lambda: self.emit("MUSIC %s, PLAY" % fg())),
            (1, lambda: self.emit("VIBRATE %s" % n())),
            (1, lambda: self.emit("SCORE %s" % n())),
            (1, lambda: self.emit("SCORE")),
            (1, lambda: self.emit("MENU %s, %s" % (self.int_name(scope), self.menu_items(scope)))),
            (1, lambda: self.emit("MENUXY %s, %s, %s, %s" % (n(), n(), self.int_name(scope),
                                                             self.menu_items(scope)))),
            (1, lambda: self.emit("KEYCLICK %s" % self.pick(("ON", "OFF")))),
            (1, lambda: self.emit("SENDMESSAGE %s, %s, %s, %s" % (n(), n(), s(), n()))),
            (1, lambda: self.emit("RECT %s" % ns(4))),
            (1, lambda: self.emit("RECTFILL %s" % ns(4))),
            (1, lambda: self.emit("CIRCLE %s" % ns(3))),
            (1, lambda: self.emit("CIRCFILL %s" % ns(3))),
            (1, lambda: self.emit("PAGE %s" % n())),
            (1, lambda: self.emit("PAGECOPY %s" % ns(6))),
        ))()

    def sprite_target(self, scope):
        return self.scalar_target(scope, "int" if self.chance(0.8) else "num")

    def menu_items(self, scope):
        return ", ".join(self.value(scope, "str") for _ in range(self.rng.randint(1, 3)))

    def label_target(self, scope):
        """A label of the scope, or by mistake one of another scope, one
        that no scope has, or a word that C reserves."""
        if self.oops() or not scope.labels:
            others = [lab for lab in self.all_labels if lab not in scope.labels]
            if others and self.chance(0.6):
                return self.pick(others)
            return self.pick(("nowhere", "default", "case", "break"))
        return self.pick(scope.labels)

    def goto_statement(self, scope, depth):
        self.emit("GOTO %s" % self.label_target(scope))

    def label_statement(self, scope, depth):
        pending = [lab for lab in scope.labels if lab not in scope.written]
        if pending and not self.oops():
            lab = self.pick(pending)
        elif self.oops() and scope.written:
            lab = self.pick(sorted(scope.written))
        elif self.oops():
            lab = self.pick(("default", "case", "main", "lab1"))
        else:
            return
        scope.written.add(lab)
        self.emit("%s:" % lab)

    def on_statement(self, scope, depth):
        selector = self.value(scope, "num")
        if self.chance(0.5):
            targets = [self.label_target(scope) if self.chance(0.85) else "" for _ in range(self.rng.randint(1, 3))]
            if not targets[0]:
                targets[0] = self.label_target(scope)
            self.emit("ON %s GOTO %s" % (selector, ", ".join(targets)))
        else:
            subs = [p for p in self.known_procs(scope) if not p.returns and not p.params]
            targets = []
            for _ in range(self.rng.randint(1, 3)):
                if subs and not self.oops():
                    targets.append(self.pick(subs).name)
                else:
                    targets.append(self.value(scope, self.pick(("void", "num", "str"))))
            self.emit("ON %s GOSUB %s" % (selector, ", ".join(targets)))

    def exit_statement(self, scope, depth):
        if scope.loops and not self.oops():
            self.emit("EXIT " + scope.loops[-1])
        elif scope.proc and not self.oops():
            self.emit("EXIT FUNCTION" if scope.proc.returns else "EXIT SUB")
        elif self.oops():
            self.emit(self.pick(("EXIT SUB", "EXIT FUNCTION", "EXIT PROGRAM")))
        else:
            self.emit("EXIT PROGRAM")

    def inner_dim(self, scope, depth):
        local = scope.proc is not None
        v = self.declaration(scope, local)
        if v is None:
            return
        if local:
            scope.names.insert(0, v)
        else:
            self.globals.append(v)
            scope.names.insert(0, v)

    def option_line(self, scope, depth):
        if self.chance(0.15):
            # A line marker names another file and line for what follows.
            saved = self.indent
            self.indent = 0
            self.emit("@%s.bas %d" % (self.pick(("lib", "a_b", "x")), self.rng.randint(1, 500)))
            self.indent = saved
            return
        self.emit("OPTION " + self.pick(OPTIONS))

    def odd_statement(self, scope, depth):
        """Rarer statement forms: member-style declarations outside TYPE, an
        empty or comment-only line, a TYPE used as a name."""
        form = self.weighted(((2, "member_decl"), (1, "blank"), (1, "comment")))
        if form == "member_decl":
            name = self.name_for("q")
            base = self.pick(DATATYPES)
            if self.chance(0.5):
                self.emit("%s AS %s" % (name, base))
                if depth == 0:
                    scope.names.insert(0, Var(name, base))
            else:
                self.emit("%s[%s] AS %s" % (name, self.size(scope), base))
                if depth == 0:
                    scope.names.insert(0, Var(name, base, "array"))
        elif form == "blank":
            self.lines.append("")
        else:
            self.lines.append("' a comment line")

    def line_if(self, scope, depth):
        if self.chance(0.03):
            # THEN followed by an OPTION: the IF holds the empty statement.
            self.emit("IF %s THEN OPTION %s" % (self.condition(scope), self.pick(OPTIONS)))
            return
        self.emit("IF %s THEN %s" % (self.condition(scope), self.simple_statement(scope)))

    def condition(self, scope):
        return self.value(scope, "num")

    def nested(self, scope, depth, loop=None):
        self.indent += 1
        if loop:
            scope.loops.append(loop)
        self.block(scope, self.rng.randint(1, 4), depth + 1)
        if loop:
            scope.loops.pop()
        self.indent -= 1

    def if_block(self, scope, depth):
        self.emit("IF %s THEN" % self.condition(scope))
        self.nested(scope, depth)
        for _ in range(self.weighted(((3, 0), (1, 1), (1, 2)))):
            self.emit("ELSEIF %s THEN" % self.condition(scope))
            self.nested(scope, depth)
        if self.chance(0.4):
            self.emit("ELSE")
            self.nested(scope, depth)
        self.emit(self.pick(("END IF", "ENDIF")))

    def for_block(self, scope, depth):
        head = " = %s TO %s" % (self.value(scope, "num"), self.value(scope, "num"))
        if self.chance(0.4):
            head += " STEP %s" % self.value(scope, "num")
        numbers = self.numeric_scalars(scope)
        form = self.weighted(((4, "declared"), (3, "fresh"), (1, "odd")))
        if form == "odd" and self.oops(3):
            var = self.pick([v.name for v in scope.names] + [p.name for p in self.procs] + ["i"])
        elif form == "declared" and numbers:
            var = self.pick(numbers).name
        else:
            var = self.fresh("n")
            scope.names.insert(0, Var(var, "INT"))
            if scope.proc is None:
                self.globals.append(scope.names[0])
        self.emit("FOR " + var + head)
        self.nested(scope, depth, "FOR")
        self.emit("NEXT")

    def while_block(self, scope, depth):
        self.emit("WHILE %s" % self.condition(scope))
        self.nested(scope, depth, "WHILE")
        self.emit("WEND")

    # ---- the program ----------------------------------------------------------

    def program(self):
        r = self.rng
        for _ in range(self.weighted(((6, 0), (2, 1), (1, 2)))):
            self.emit("OPTION " + self.pick(OPTIONS))
        for _ in range(self.weighted(((2, 0), (3, 1), (2, 2), (1, 3)))):
            self.type_definition()
        main = Scope(None, [], self.plan_labels())
        for _ in range(r.randint(2, 10)):
            v = self.declaration(main, local=False)
            if v:
                self.globals.append(v)
                main.names.insert(0, v)
        self.procs = [self.plan_procedure() for _ in range(self.weighted(((2, 0), (3, 1), (3, 2), (2, 3))))]
        # Procedures and chunks of the main program in a random order; a
        # procedure sees the globals declared before it.
        pieces = list(self.procs) + [None] * r.randint(1, 3)
        r.shuffle(pieces)
        for piece in pieces:
            if piece is None:
                self.block(main, r.randint(1, 8), 0)
            else:
                self.procedure(piece)
        self.close_labels(main)
        text = "\n".join(self.lines) + "\n"
        if self.chance(0.1):
            text = lower_outside_literals(text)
        return text


# ---- probes -------------------------------------------------------------------
#
# Besides random programs, a fixed sweep: the declarations of PRELUDE, then one
# statement in which one slot holds a value of a wrong kind, for every slot of
# every statement and function form and every wrong kind of that slot.

PRELUDE = """TYPE rec
  x AS INT
  name[8] AS CHAR
END TYPE
DIM i AS INT
DIM l AS LONG
DIM c AS CHAR
DIM d AS DOUBLE
DIM s[20] AS CHAR
DIM a[5] AS INT
DIM la[5] AS LONG
DIM m[3, 4] AS INT
DIM cm[3, 8] AS CHAR
DIM r AS rec
DIM r2 AS rec
DIM ra[3] AS rec
SUB sb
  CLS
END SUB
FUNCTION fn(k AS INT) AS INT
  fn = k
END FUNCTION
SUB pv(k AS INT, BYREF b AS INT, arr[] AS INT, t[] AS CHAR)
  b = k
END SUB
"""

# What each kind of slot holds when it is right, and the wrong things tried
# in it. n: a number; s: a string; t: a string variable (a target); v: a
# number variable (a target); w: the name of an INT variable (passed by
# address, not looked up); x: the name of a string variable (not looked up);
# b: a BYREF INT argument; y: an INT array argument; z: a CHAR array
# argument; e: a record; f: a FOR variable; g: an ON GOSUB target; k: the
# size of a DIM; j: a label.
SLOTS = {
    "n": ("1", ('"x"', "s", "a", "m", "cm", "r", "ra", "sb", "r.name", "cm[1]", "pv", "fn")),
    "s": ('"x"', ("1", "i", "d", "c", "\\a\\", "a", "m", "cm", "r", "ra", "sb", "s[1]", "1.5", "fn(1)")),
    "t": ("s", ("i", "d", "c", "a", "la", "m", "cm", "r", "ra", "s[1]", "fn", "sb", "ra[1]")),
    "v": ("i", ("s", "a", "m", "cm", "r", "ra", "fn", "sb", "ra[1]")),
    "w": ("i", ("l", "c", "d", "s", "a", "r", "ra", "nosuch", "fn", "sb", "pv")),
    "x": ("s", ("i", "d", "a", "cm", "r", "nosuch", "fn", "")),
    "b": ("i", ("l", "c", "d", "s", "a", "r", "1", "i + 1", "fn(1)", "sb")),
    "y": ("a", ("la", "s", "m", "cm", "i", "1", "r", "ra", '"x"', "sb")),
    "z": ("s", ("a", "cm", "c", "1", "r", "ra", "s[1]", "sb")),
    "e": ("r2", ("1", "s", "a", "ra", "i", "sb", "fn(1)", "r.name")),
    "f": ("i", ("s", "a", "m", "r", "ra", "fn", "sb", "pv", "cm")),
    "g": ("sb", ("pv", "fn", "fn(1)", "1", '"x"', "a", "r", "s", "i")),
    "k": ("4", ('"x"', "1.5", "-1", "0", "TRUE", "ERROR", "WHITE", "#NOSUCH", "#KEY_UP", "\\a\\", "s", "a", "r",
                "sb", "i", "fn(1)", "i + 1", "99999999999")),
    "j": ("lab", ("nowhere", "default", "case", "inproc")),
}

# The statement and function forms, with their slots.
TEMPLATES = (
    # expressions and assignments
    "i = {n} + {n}", "i = {n} - {n}", "i = {n} * {n}", "i = {n} / {n}", "i = {n} MOD {n}",
    "d = {n} * {n}", "d = {n} / {n}", "d = {n} + {n}",
    "i = ({n} < {n})", "i = ({n} = {n})", "i = ({n} <> {n})", "i = ({n} AND {n})", "i = ({n} OR {n})",
    "i = ({s} = {s})", "i = ({s} < {s})", "i = ({s} >= {s})",
    "i = NOT {n}", "i = -{n}", "i = +{n}", "i = ({n})", "d = -{n}",
    "i = {n}", "l = {n}", "c = {n}", "d = {n}", "a[{n}] = 1", "m[{n}, 1] = 1", "m[1, {n}] = 1",
    "s = {s}", "s[1] = {n}", "cm[1] = {s}", "r.x = {n}", "r.name = {s}", "ra[{n}].x = 1",
    "{v} = 1", "r = {e}", "ra[1] = {e}",
    # control flow
    "IF {n} THEN CLS", "IF {n} THEN\n  CLS\nELSEIF {n} THEN\n  CLS\nEND IF", "WHILE {n}\n  EXIT WHILE\nWEND",
    "FOR i = {n} TO 2\nNEXT", "FOR i = 1 TO {n}\nNEXT", "FOR i = 1 TO 2 STEP {n}\nNEXT",
    "FOR d = {n} TO 2\nNEXT", "FOR {f} = 1 TO 2\nNEXT",
    "ON {n} GOTO lab\nlab:", "ON i GOSUB {g}", "ON i GOSUB sb, {g}", "GOTO {j}\nlab:",
    "SUB inproc\n  inproc:\n  CLS\nEND SUB\nGOTO {j}\nlab:",
    # procedures and calls
    "CALL pv({n}, i, a, s)", "CALL pv(1, {b}, a, s)", "CALL pv(1, i, {y}, s)", "CALL pv(1, i, a, {z})",
    "i = fn({n})", "CALL fn({n})", "i = fn", "i = fn()", "i = fn(1, 2)", "CALL pv(1, i, a)",
    "CALL sb(1)", "i = sb", "i = sb()", "sb",
    # text output and input
    "PRINT {n}", "PRINT {s}", "PRINT #{n}, 1", "PRINT #1, {n}", "PRINTXY {n}, 1, 1", "PRINTXY 1, {n}, 1",
    "PRINTXY 1, 1, {n}", "SPRINT {t}, 1", "SPRINT s, {n}", "INPUT {v}", "INPUT {t}", "INPUT {s}, i",
    "INPUTXY {n}, 1, i", "INPUTXY 1, {n}, i", "INPUTXY 1, 1, {s}, i", "INPUTXY 1, 1, {v}", "INPUTXY 1, 1, {t}",
    # files and strings
    "OPEN {s} FOR READ AS 1", "OPEN \"f\" FOR WRITE AS {n}", "OPEN {s} AS 1", "OPEN \"f\" AS {n}",
    "CLOSE {n}", "FINDFILE {s}", "RENAME {s}, \"b\"", "RENAME \"a\", {s}", "REMOVE {s}", "LOAD {s}",
    "PUT {n}, 1, i", "PUT 1, {n}, i", "PUT 1, 1, {v}", "PUT 1, 1, {t}", "PUT 1, , {v}", "PUT {n}, 1",
    "PUT 1, {n}", "GET {n}, 1, i", "GET 1, {n}, i", "GET 1, 1, {v}", "GET 1, , {t}", "GET 1, {n}",
    "i = EOF({n})", "MID {t}, \"abc\", 1", "MID s, {s}, 1", "MID s, \"abc\", {n}", "MID s, \"abc\", 1, {n}",
    "RIGHT {t}, \"abc\", 1", "RIGHT s, {s}, 1", "RIGHT s, \"abc\", {n}", "TOKENIZE {s}, \",\", s",
    "TOKENIZE \"a,b\", {s}, s", "TOKENIZE \"a,b\", \",\", {t}", "TOKENIZE \"a,b\", \",\", s, {t}",
    "i = LEN({s})", "i = EXISTS({s})", "i = NEXTFILE({x})", "i = FILELIST({n}, 1, s)", "i = FILELIST(1, {n}, s)",
    "i = FILELIST(1, 1, {x})",
    # math
    "d = SIN({n})", "d = COS({n})", "d = TAN({n})", "d = SQRT({n})", "d = INV({n})", "d = SINH({n})",
    "d = ASIN({n})", "d = ATAN({n})", "d = EXP({n})", "d = LOG({n})", "d = POW2({n})", "i = ABS({n})",
    "d = DABS({n})", "i = INT({n})", "i = RND({n})", "d = POW({n}, 2)", "d = POW(2, {n})",
    "d = SQR_POW({n}, 2)", "d = SQR_POW(2, {n})", "i = STRINGWIDTH({s})", "i = STRINGHEIGHT({s})",
    # device statements
    "WAIT {n}", "LINE {n}, 1, 1, 1", "LINE 1, 1, 1, {n}", "POINT {n}, 1", "POINT 1, {n}", "INK {n}",
    "BEEP {n}", "PAPER {n}", "FONT {n}", "PAGE {n}", "PAGECOPY {n}, 1, 1, 1, 1, 1", "PAGECOPY 1, 1, 1, 1, 1, {n}",
    "RECT {n}, 1, 1, 1", "RECTFILL 1, 1, {n}, 1", "CIRCLE {n}, 1, 1", "CIRCFILL 1, 1, {n}",
    "3DROOM {n}", "3DSPRITE {n}, 1", "3DSPRITE 1, {n}", "3DREDRAW {n}", "3DWALL {n}, 1, 1, 1, 1",
    "3DWALL 1, 1, 1, 1, {n}", "3DMOVE {n}, 1, 1, 1", "3DMOVE 1, 1, 1, {n}", "3DRMOVE 1, {n}, 1, 1",
    "3DGET {n}, i, i, i", "3DGET 1, {w}, i, i", "3DGET 1, i, i, {w}",
    "SPRITE {n}", "SPRITE {n}, \"img\"", "SPRITE 1, {s}", "SPRITE_GET {n}, i, i, i, i, i, i",
    "SPRITE_GET 1, {v}, i, i, i, i, i", "SPRITE_GET 1, i, i, i, i, i, {v}", "SPRITE_GET 1, l, i, i, i, i, i",
    "SPRITE_GET 1, d, i, i, i, i, i", "SPRITE_GET 1, c, i, i, i, i, i",
    "MOVE {n}, 1, 1", "MOVE 1, 1, {n}", "MOVE 1, 1, 1, {n}", "MOVE 1, 1, 1, 1, {n}", "REDRAW {n}",
    "MUSIC BACKGROUND, {s}", "MUSIC FOREGROUND, {s}", "VIBRATE {n}", "SCORE {n}",
    "MENU {w}, \"a\"", "MENU i, {n}", "MENUXY {n}, 1, i, \"a\"", "MENUXY 1, {n}, i, \"a\"", "MENUXY 1, 1, {w}, \"a\"",
    "SENDMESSAGE {n}, 1, \"a\", 1", "SENDMESSAGE 1, {n}, \"a\", 1", "SENDMESSAGE 1, 1, {s}, 1",
    "SENDMESSAGE 1, 1, \"a\", {n}",
    # device functions
    "i = KEY({n})", "i = CHAR({n})", "i = COLLISION({n}, 1)", "i = COLLISION(1, {n})",
    "i = 3DCOLLISION({n}, 1, 1)", "i = 3DCOLLISION(1, 1, {n})", "i = USERMENU({n}, 1)", "i = USERMENU(1, {n})",
    "i = TOCYID({s})", "i = TOUSER({s})", "i = DIALOG({n}, \"a\")", "i = DIALOG(1, {s})",
    "i = DIALOG(1, \"a\", {x}, 1)", "i = DIALOG(1, \"a\", s, {n})",
    "i = WRAP({s}, 1, 1, 1, 1, LEFT, WORD)", "i = WRAP(\"a\", {n}, 1, 1, 1, LEFT, WORD)",
    "i = WRAP(\"a\", 1, 1, 1, 1, {n}, WORD)", "i = WRAP(\"a\", 1, 1, 1, 1, LEFT, {n})",
    # declarations
    "DIM z[{k}] AS INT", "DIM z[{k}] AS CHAR", "DIM z[{k}, 2] AS INT", "DIM z[2, {k}] AS LONG",
    "DIM z[{k}] AS rec", "SUB loc\n  DIM z[{k}] AS INT\n  z[0] = 1\nEND SUB",
    "SUB loc\n  DIM z[{k}, 2] AS INT\n  z[0, 0] = 1\nEND SUB", "TYPE t2\n  z[{k}] AS INT\nEND TYPE",
    "TYPE t2\n  z[2, {k}] AS CHAR\nEND TYPE",
)


def fill(template, values):
    parts = iter(values)
    return re.sub(r"\{\w\}", lambda m: next(parts), template)


def probe_programs():
    """The sweep: every template with one slot at a time given each wrong
    thing of its kind, the other slots right."""
    programs = []
    for template in TEMPLATES:
        kinds = re.findall(r"\{(\w)\}", template)
        if not kinds:
            programs.append(PRELUDE + template + "\n")
        for slot, kind in enumerate(kinds):
            for wrong in SLOTS[kind][1]:
                values = [SLOTS[k][0] for k in kinds]
                values[slot] = wrong
                programs.append(PRELUDE + fill(template, values) + "\n")
    for name in C_NAMES + C_KEYWORDS:
        programs.append(PRELUDE + "DIM %s AS INT\n%s = 1\n" % (name, name))
        programs.append(PRELUDE + "SUB %s\n  CLS\nEND SUB\n" % name)
        programs.append(PRELUDE + "FUNCTION %s(q AS INT) AS LONG\n  %s = q\nEND FUNCTION\n" % (name, name))
        programs.append(PRELUDE + "SUB loc(%s AS DOUBLE)\n  DIM dd AS DOUBLE\n  dd = %s\nEND SUB\n" % (name, name))
        programs.append(PRELUDE + "TYPE t2\n  %s AS INT\nEND TYPE\nDIM p2 AS t2\np2.%s = 1\n" % (name, name))
        programs.append(PRELUDE + "GOTO %s\n%s:\n" % (name, name))
    for tag in C_TAGS:
        programs.append(PRELUDE + "TYPE %s\n  x AS INT\nEND TYPE\n" % tag)
    # The same name twice, in every pair of kinds of declaration.
    forms = ("DIM q AS INT", "DIM q AS DOUBLE", "DIM q[4] AS CHAR", "DIM q[2, 2] AS INT", "DIM q[i] AS LONG",
             "DIM q AS rec", "SUB q\n  CLS\nEND SUB", "FUNCTION q AS INT\n  q = 1\nEND FUNCTION",
             "TYPE q\n  x AS INT\nEND TYPE", "q:")
    for first in forms:
        for second in forms:
            programs.append(PRELUDE + first + "\n" + second + "\n")
    for first in ("DIM q AS INT", "DIM q[4] AS CHAR", "DIM sb AS LONG", "DIM fn AS INT", "DIM pv AS INT"):
        programs.append(PRELUDE + "SUB loc(q AS INT)\n  %s\n  q = 1\nEND SUB\n" % first)
        programs.append(PRELUDE + "SUB loc\n  %s\n  CALL sb\n  i = fn(1)\n  CALL pv(1, i, a, s)\nEND SUB\n" % first)
    programs.append(PRELUDE + "SUB loc(q AS INT, q AS LONG)\n  q = 1\nEND SUB\n")
    programs.append(PRELUDE + "FUNCTION loc(loc AS INT) AS INT\n  loc = 1\nEND FUNCTION\n")
    programs.append(PRELUDE + "SUB loc(loc AS INT)\n  i = loc\nEND SUB\n")
    programs.append(PRELUDE + "TYPE t2\n  x AS INT\n  x AS LONG\nEND TYPE\n")
    programs.append(PRELUDE + "lab:\nlab:\n")
    programs.append(PRELUDE + "OPTION C_STRINGS\nPRINT \"a\\\"\n")
    programs.append(PRELUDE + "OPTION C_STRINGS\nPRINT \"\\x\"\n")
    programs.append(PRELUDE + "OPTION C_STRINGS\nPRINT \"\\u\"\n")
    programs.append(PRELUDE + "c = \\'\\\n")
    return programs


def lower_outside_literals(text):
    """The program with keywords and names in lower case: the dialect
    ignores their case, string and character literals keep theirs."""
    return re.sub(r'("[^"\n]*")|(\\[^\\\n]\\)|([^"\\]+)',
                  lambda m: m.group(0) if not m.group(3) else m.group(3).lower(), text)


def generate(seed):
    return Generator(seed).program()


def keywords():
    here = os.path.dirname(os.path.abspath(__file__))
    table = os.path.join(here, "..", "src", "front", "keywords.def")
    with open(table, encoding="utf-8") as f:
        return re.findall(r'^KEYWORD\("([^"]+)"', f.read(), re.M)


def unused_keywords(first, count):
    """The keywords that the programs first .. first+count-1 never use,
    with the number of programs that use each of the others."""
    words = keywords()
    used = dict.fromkeys(words, 0)
    for seed in range(first, first + count):
        text = re.sub(r'"[^"\n]*"|\'[^\n]*', " ", generate(seed)).lower()
        tokens = set(re.findall(r"[0-9a-z_]+", text))
        for w in words:
            if w in tokens:
                used[w] += 1
    return used


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", metavar="DIR", help="write the programs FIRST .. FIRST+COUNT-1 into DIR")
    parser.add_argument("--keywords", action="store_true", help="report the keywords the programs never use")
    parser.add_argument("--probes", action="store_true",
                        help="the probe programs FIRST .. FIRST+COUNT-1 instead (numbered from 0)")
    parser.add_argument("first", type=int, help="the seed (or the first seed)")
    parser.add_argument("count", type=int, nargs="?", default=1, help="how many programs")
    args = parser.parse_args()
    if args.keywords:
        used = unused_keywords(args.first, args.count)
        never = [w for w, n in used.items() if n == 0]
        print("keywords used by %d programs: %d of %d" % (args.count, len(used) - len(never), len(used)))
        for w in sorted(used, key=lambda w: used[w]):
            print("  %-16s %d" % (w, used[w]))
        return 1 if never else 0
    make = generate
    if args.probes:
        probes = probe_programs()
        make = probes.__getitem__
        args.count = max(0, min(args.count, len(probes) - args.first))
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        for seed in range(args.first, args.first + args.count):
            with open(os.path.join(args.out, "%d.bas" % seed), "w", encoding="utf-8") as f:
                f.write(make(seed))
        return 0
    for seed in range(args.first, args.first + args.count):
        sys.stdout.write(make(seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
