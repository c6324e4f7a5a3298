#!/usr/bin/env python3
"""Tests of the C validity fuzzer's own parts: the generator is deterministic
and writes no INLINE or OUTLINE line, gcc's messages are normalised into
group keys, the minimiser keeps what its test needs, and the checker tells
a refusal, a crash and a hang apart (with stand-ins for bas2c).

  test_c_validity.py       (unittest; CTest runs it as CValidityFuzzTool)
"""

import os
import re
import shutil
import stat
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import c_validity  # noqa: E402
import gen_programs  # noqa: E402

# An INLINE or OUTLINE line: the word, then a blank (outside literals and comments).
RAW_C_LINE = re.compile(r"\b(inline|outline) ", re.I)


def without_literals(program):
    return re.sub(r'"[^"\n]*"|\\[^\\\n]\\|\'[^\n]*', " ", program)


class Generator(unittest.TestCase):
    def test_a_seed_is_always_the_same_program(self):
        for seed in (1, 2, 77):
            self.assertEqual(gen_programs.generate(seed), gen_programs.generate(seed))
        self.assertNotEqual(gen_programs.generate(1), gen_programs.generate(2))

    def test_programs_have_no_inline_or_outline_line(self):
        programs = [gen_programs.generate(seed) for seed in range(1, 301)] + gen_programs.probe_programs()
        for program in programs:
            self.assertIsNone(RAW_C_LINE.search(without_literals(program)), program)

    def test_every_probe_template_fills_all_its_slots(self):
        for program in gen_programs.probe_programs():
            self.assertNotRegex(program, r"\{\w\}")

    def test_programs_use_every_statement_keyword(self):
        used = gen_programs.unused_keywords(1, 400)
        statements = ("print", "input", "inputxy", "open", "close", "put", "get", "mid", "right", "tokenize",
                      "sprint", "sprite_get", "3dget", "menuxy", "sendmessage", "pagecopy", "on", "gosub",
                      "while", "for", "type", "function", "sub", "byref", "goto")
        for word in statements:
            self.assertGreater(used[word], 0, word)


class Keys(unittest.TestCase):
    def test_names_and_numbers_of_the_program_are_taken_out(self):
        names = c_validity.program_names("DIM gs4[1] AS CHAR\nDIM a AS INT\nx = #key_a\n")
        self.assertEqual(c_validity.normalise("conflicting types for 'gs4'; have 'char[4]'", names),
                         "conflicting types for 'ID'")
        self.assertEqual(c_validity.normalise("passing argument 2 of '_krn_mid' makes pointer from integer "
                                              "without a cast", names),
                         "passing argument N of '_krn_mid' makes pointer from integer without a cast")
        self.assertEqual(c_validity.normalise("'KEY_A' undeclared (first use in this function); "
                                              "did you mean 'KEY_TAB'?", names),
                         "'CONST' undeclared (first use in this function)")

    def test_types_of_operands_become_their_class(self):
        names = c_validity.program_names("DIM r AS rec\n")
        self.assertEqual(c_validity.normalise("invalid operands to binary % (have 'int' and 'long int (*)[4]')",
                                              names),
                         "invalid operands to binary OP (have 'number' and 'pointer')")
        self.assertEqual(c_validity.normalise("incompatible types when assigning to type 'struct rec' from "
                                              "type 'fixed' {aka 'int'}", names),
                         "incompatible types when assigning to type 'struct' from type 'number'")

    def test_an_error_in_a_header_macro_is_placed_where_the_macro_is_used(self):
        output = ("/x/krnuser.h:330:75: error: expected expression before ',' token\n"
                  "/tmp/d/prog.c:31:3: note: in expansion of macro '_dialog'\n")
        self.assertEqual(c_validity.errors_of(output, "")[0][2], 31)


class Minimiser(unittest.TestCase):
    def test_keeps_only_what_the_test_needs(self):
        program = "DIM a AS INT\nDIM b AS INT\nIF a THEN\n  PRINT b, (a + 1)\nEND IF\nCLS\n"
        m = c_validity.Minimiser(lambda text: "PRINT" in text and "1" in text, 500, time.time() + 60)
        self.assertEqual(m.run(program), "  PRINT 1\n")

    def test_stops_at_its_deadline(self):
        m = c_validity.Minimiser(lambda text: True, 500, time.time() - 1)
        self.assertEqual(m.run("CLS\nCLS\n"), "CLS\nCLS\n")


class Checker(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="bas2c-cfuzz-test-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def stand_in(self, body):
        """A program that stands in for bas2c."""
        path = os.path.join(self.dir, "bas2c-%d" % len(os.listdir(self.dir)))
        with open(path, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\n" + body + "\n")
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return path

    def check(self, body, timeout=10):
        here = os.path.dirname(os.path.abspath(__file__))
        checker = c_validity.Checker(self.stand_in(body), os.path.join(here, "..", "runtime", "include"), "gcc",
                                     timeout, c_validity.CFLAGS, self.dir)
        return checker.check("CLS\n")

    def test_a_refusal_keeps_the_message(self):
        self.assertEqual(self.check('echo "p.bas(1) ERROR - no"; exit 1'), ("refused", "p.bas(1) ERROR - no"))

    def test_a_signal_or_another_status_is_a_crash(self):
        self.assertEqual(self.check("kill -SEGV $$")[0], "crash")
        self.assertEqual(self.check("exit 3"), ("crash", "bas2c ended with status 3"))

    def test_a_long_translation_is_a_hang(self):
        self.assertEqual(self.check("sleep 5", timeout=0.5)[0], "hang")

    @unittest.skipUnless(shutil.which("gcc"), "gcc is not installed")
    def test_c_that_gcc_refuses_is_a_failure_with_its_first_error(self):
        outcome = self.check('printf "int main(void) { return x; }\\n" > "$2"')
        key = c_validity.key_of(outcome, "CLS\n")
        self.assertEqual(key, ("cfail", "'x' undeclared (first use in this function)"))


if __name__ == "__main__":
    unittest.main()
