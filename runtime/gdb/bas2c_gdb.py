# bas2c's gdb script, read by bas2c-run --debug: the program's values and
# frames as the BASIC program knows them.
#
# - A DOUBLE (the C type `fixed`, a 16.16 fixed-point int) shows its
#   value: 1.5, not 98304. The printer is chosen by the typedef's name, so
#   members and array elements of that type show the same.
# - A string (a char array) shows its text up to its end.
# - A TYPE record shows its members by name, each as above.
# - bt shows the program's frames only (none of the runtime's or the C
#   library's), each named as the BASIC program heads it: FUNCTION Fib,
#   SUB Greet, main.
# - step does not enter the runtime's functions.
import os
import re

import gdb
from gdb.FrameDecorator import FrameDecorator

FIXED_ONE = 65536
RUNTIME_SOURCES = "@BAS2C_RUNTIME_SOURCE_DIR@/*"


def fixed_text(raw):
    """The value of a raw fixed number, with no more digits than it has."""
    text = "%.5f" % (raw / FIXED_ONE)
    text = text.rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


class FixedPrinter:
    """A DOUBLE: its value."""

    def __init__(self, value):
        self.value = value

    def to_string(self):
        return fixed_text(int(self.value))


class StringPrinter:
    """A string: its text up to its end, or the whole array."""

    def __init__(self, value):
        self.value = value

    def to_string(self):
        size = self.value.type.strip_typedefs().sizeof
        data = bytes(int(self.value[i]) & 0xFF for i in range(size))
        return data.split(b"\0", 1)[0].decode("utf-8", "replace")

    def display_hint(self):
        return "string"


def is_char(type_):
    type_ = type_.strip_typedefs()
    return type_.code == gdb.TYPE_CODE_INT and type_.sizeof == 1


def lookup(value):
    type_ = value.type
    if type_.code == gdb.TYPE_CODE_TYPEDEF and type_.name == "fixed":
        return FixedPrinter(value)
    stripped = type_.strip_typedefs()
    if stripped.code == gdb.TYPE_CODE_ARRAY and is_char(stripped.target()):
        return StringPrinter(value)
    return None


# ---------------------------------------------------------------- frames

_sources = {}


def basic_lines(path):
    """The lines of a BASIC file, read once."""
    if path not in _sources:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                _sources[path] = f.read().split("\n")
        except OSError:
            _sources[path] = []
    return _sources[path]


HEAD = re.compile(r"^\s*(FUNCTION|SUB)\s+(\w+)", re.IGNORECASE)


def basic_name(frame, c_name):
    """FUNCTION Fib, SUB Greet or main, as the BASIC program heads it."""
    if c_name == "main":
        return "main"
    symbol = frame.function()
    if symbol is None or symbol.symtab is None:
        return c_name
    lines = basic_lines(symbol.symtab.fullname())
    for line in [symbol.line] + list(range(1, len(lines) + 1)):
        if 1 <= line <= len(lines):
            m = HEAD.match(lines[line - 1])
            if m and m.group(2).lower() == c_name.lower():
                return m.group(1).upper() + " " + m.group(2)
    return c_name


class BasicFrame(FrameDecorator):
    """A frame of the program, named as BASIC names it."""

    def function(self):
        name = super().function()
        if isinstance(name, str):
            return basic_name(self.inferior_frame(), name)
        return name


def is_program_frame(decorator):
    """A frame of the program itself, not of a shared library."""
    frame = decorator.inferior_frame()
    return gdb.solib_name(frame.pc()) is None


class BasicFrames:
    """bt: the program's frames, in BASIC names."""

    def __init__(self):
        self.name = "bas2c"
        self.priority = 100
        self.enabled = True
        gdb.frame_filters[self.name] = self

    def filter(self, frames):
        return (BasicFrame(f) for f in frames if is_program_frame(f))


def setup():
    gdb.pretty_printers.append(lookup)
    BasicFrames()
    for command in (
        "set print pretty off",
        "set case-sensitive off",
        "set debuginfod enabled off",
        "skip -gfi " + RUNTIME_SOURCES,
    ):
        try:
            gdb.execute(command, to_string=True)
        except gdb.error:
            pass


setup()
