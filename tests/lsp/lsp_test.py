#!/usr/bin/env python3
"""The language server's test client: starts bas2c-lsp, speaks the Language
Server Protocol with it over pipes, and checks its answers on the fixtures
of this folder (lines and characters below count from 0, as the protocol
does):

  program.bas  a program without errors: hover, definition, references,
               outline, completion, the C text
  errors.bas   six errors in one file, each reported
  text.bas     characters beyond ASCII before an error (UTF-16 and UTF-8)

and that its first error is bas2c's own (place and words) on the fixtures,
the golden cases and random programs of fuzz/gen_programs.py, and that no
message, however malformed, ends it.

  lsp_test.py --server BAS2C_LSP --bas2c BAS2C --source SOURCE_DIR
"""
import argparse
import json
import os
import re
import select
import subprocess
import sys
import tempfile
import unittest

ARGS = None
HERE = os.path.dirname(os.path.abspath(__file__))


class Client:
    """One server, and the messages to and from it."""

    def __init__(self, encodings=None):
        self.proc = subprocess.Popen([ARGS.server], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.buffer = b""
        self.next_id = 0
        self.notes = []  # notifications received while waiting for answers
        if encodings is not None:
            self.init = self.request("initialize", {"capabilities": {"general": {"positionEncodings": encodings}}})
        else:
            self.init = self.request("initialize", {"processId": None, "capabilities": {}})
        self.notify("initialized", {})

    def write(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def send(self, message):
        body = json.dumps(message).encode()
        self.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def read_message(self, timeout=30):
        while True:
            end = self.buffer.find(b"\r\n\r\n")
            if end >= 0:
                header = self.buffer[:end].decode()
                length = int(re.search(r"Content-Length: (\d+)", header).group(1))
                if len(self.buffer) >= end + 4 + length:
                    body = self.buffer[end + 4:end + 4 + length]
                    self.buffer = self.buffer[end + 4 + length:]
                    return json.loads(body)
            ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
            if not ready:
                raise AssertionError("the server did not answer in time")
            data = os.read(self.proc.stdout.fileno(), 65536)
            if not data:
                raise AssertionError("the server ended (status %s)" % self.proc.wait())
            self.buffer += data

    def next_answer(self):
        """The next message that is not a notification (the server sends
        diagnostics whenever it has read a changed document)."""
        while True:
            message = self.read_message()
            if "method" not in message:
                return message
            self.notes.append(message)

    def answer(self, request_id):
        while True:
            message = self.read_message()
            if message.get("id") == request_id and "method" not in message:
                return message
            self.notes.append(message)

    def request(self, method, params=None):
        self.next_id += 1
        message = {"jsonrpc": "2.0", "id": self.next_id, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        return self.answer(self.next_id)

    def result(self, method, params=None):
        answer = self.request(method, params)
        if "error" in answer:
            raise AssertionError("%s: %s" % (method, answer["error"]))
        return answer["result"]

    def notify(self, method, params=None):
        message = {"jsonrpc": "2.0", "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)

    def open(self, uri, text, version=1):
        self.notify("textDocument/didOpen",
                    {"textDocument": {"uri": uri, "languageId": "bas2c", "version": version, "text": text}})

    def diagnostics(self, uri):
        """The next diagnostics published for the document."""
        while True:
            for i, n in enumerate(self.notes):
                if n.get("method") == "textDocument/publishDiagnostics" and n["params"]["uri"] == uri:
                    del self.notes[i]
                    return n["params"]
            self.notes.append(self.read_message())

    def close(self):
        self.result("shutdown")
        self.notify("exit")
        return self.proc.wait(timeout=30)


def fixture(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return f.read()


def uri_of(name):
    return "file:///fixtures/" + name


def at(line, character):
    return {"line": line, "character": character}


def span(line, first, last):
    """The range of a name on a line, from its first character to after its last."""
    return {"start": at(line, first), "end": at(line, last)}


def where(uri, line, character):
    return {"textDocument": {"uri": uri}, "position": at(line, character)}


class Program(unittest.TestCase):
    """program.bas, without errors."""

    @classmethod
    def setUpClass(cls):
        cls.c = Client()
        cls.uri = uri_of("program.bas")
        cls.c.open(cls.uri, fixture("program.bas"))
        cls.published = cls.c.diagnostics(cls.uri)

    @classmethod
    def tearDownClass(cls):
        cls.c.close()

    def test_capabilities(self):
        caps = self.c.init["result"]["capabilities"]
        self.assertEqual(caps["positionEncoding"], "utf-16")
        for provider in ("hoverProvider", "definitionProvider", "referencesProvider", "documentSymbolProvider"):
            self.assertTrue(caps[provider], provider)
        self.assertEqual(caps["completionProvider"]["triggerCharacters"], ["."])
        self.assertEqual(caps["executeCommandProvider"]["commands"], ["bas2c.showC"])
        self.assertEqual(self.c.init["result"]["serverInfo"]["name"], "bas2c-lsp")

    def test_no_diagnostics(self):
        self.assertEqual(self.published["diagnostics"], [])
        self.assertEqual(self.published["version"], 1)

    def hover(self, line, character):
        result = self.c.result("textDocument/hover", where(self.uri, line, character))
        return result["contents"]["value"] if result else None

    # What hovering shows on each kind of name: (line, character, what it is, the text).
    HOVERS = [
        (24, 0, "a record variable",
         "```basic\nDIM origin AS place\n```\nglobal variable: place; declared on line 10"),
        (26, 9, "a FUNCTION, with its parameters",
         "```basic\nFUNCTION area(w AS INT, BYREF h AS INT) AS INT\n```\n"
         "FUNCTION of INT with 2 parameters; defined on line 14"),
        (27, 5, "a SUB",
         "```basic\nSUB report(title[] AS CHAR)\n```\nSUB with 1 parameter; defined on line 19"),
        (15, 14, "a parameter",
         "```basic\nBYREF h AS INT\n```\nparameter 2 of FUNCTION area: BYREF INT; declared on line 14"),
        (30, 2, "an array",
         "```basic\nDIM scores[5, 2] AS INT\n```\nglobal variable: INT, 2 dimensions; declared on line 12"),
        (27, 16, "a member",
         "```basic\nlabel[12] AS CHAR\n```\n"
         "member of TYPE shape: CHAR, 1 dimension (a string); declared on line 8"),
        (16, 10, "a local",
         "```basic\nDIM cells AS INT\n```\nlocal variable of FUNCTION area: INT; declared on line 15"),
        (9, 15, "a TYPE",
         "```basic\nTYPE place\n  x AS INT\n  y AS INT\nEND TYPE\n```\nTYPE with 2 members; declared on line 2"),
        (32, 25, "a label", "```basic\ntop:\n```\nlabel of the main program on line 29"),
    ]

    def test_hover_on_each_kind_of_name(self):
        for line, character, what, text in self.HOVERS:
            with self.subTest(what):
                self.assertEqual(self.hover(line, character), text)

    def test_hover_between_names_is_empty(self):
        self.assertIsNone(self.hover(0, 5))  # in the comment
        self.assertIsNone(self.hover(24, 10))  # on the number 3

    def definition(self, line, character):
        result = self.c.result("textDocument/definition", where(self.uri, line, character))
        self.assertEqual(result["uri"], self.uri)
        return result["range"]

    def test_definitions(self):
        self.assertEqual(self.definition(25, 11), span(3, 2, 3))      # box.corner.y: member y of place
        self.assertEqual(self.definition(25, 5), span(6, 2, 8))       # corner
        self.assertEqual(self.definition(25, 0), span(10, 4, 7))      # box
        self.assertEqual(self.definition(20, 26), span(22, 0, 4))     # GOTO done: the label in the SUB
        self.assertEqual(self.definition(32, 25), span(28, 0, 3))     # GOTO top
        self.assertEqual(self.definition(30, 9), span(29, 4, 5))      # i, declared by its FOR
        self.assertEqual(self.definition(9, 15), span(1, 5, 10))      # AS place: the TYPE
        self.assertEqual(self.definition(16, 2), span(13, 9, 13))     # area = ...: the result is the FUNCTION
        self.assertEqual(self.definition(15, 10), span(13, 14, 15))   # w, a parameter
        self.assertEqual(self.definition(13, 9), span(13, 9, 13))     # a declaration is its own definition

    def test_no_definition_on_a_keyword(self):
        self.assertIsNone(self.c.result("textDocument/definition", where(self.uri, 29, 1)))

    def references(self, line, character, declaration=True):
        params = where(self.uri, line, character)
        params["context"] = {"includeDeclaration": declaration}
        result = self.c.result("textDocument/references", params)
        return sorted((r["range"]["start"]["line"], r["range"]["start"]["character"], r["range"]["end"]["character"])
                      for r in result)

    def test_references_of_a_global(self):
        expected = [(12, 4, 9), (19, 15, 20), (20, 5, 10), (21, 2, 7), (21, 10, 15), (26, 0, 5), (26, 23, 28),
                    (32, 3, 8)]
        self.assertEqual(self.references(21, 3), expected)
        self.assertEqual(self.references(21, 3, declaration=False), expected[1:])

    def test_references_of_a_member(self):
        self.assertEqual(self.references(24, 7), [(2, 2, 3), (24, 7, 8), (25, 22, 23), (26, 20, 21)])

    def test_references_of_a_type(self):
        self.assertEqual(self.references(1, 6), [(1, 5, 10), (6, 12, 17), (9, 14, 19)])

    def test_references_of_a_procedure(self):
        self.assertEqual(self.references(18, 4), [(18, 4, 10), (27, 5, 11)])

    def test_references_of_a_label(self):
        self.assertEqual(self.references(22, 1), [(20, 25, 29), (22, 0, 4)])

    def test_outline(self):
        result = self.c.result("textDocument/documentSymbol", {"textDocument": {"uri": self.uri}})

        def shape(entry):
            return (entry["name"], entry["kind"], entry["selectionRange"]["start"]["line"],
                    [shape(c) for c in entry.get("children", [])])

        self.assertEqual([shape(e) for e in result], [
            ("place", 23, 1, [("x", 8, 2, []), ("y", 8, 3, [])]),
            ("shape", 23, 5, [("corner", 8, 6, []), ("label", 8, 7, [])]),
            ("area", 12, 13, []),
            ("report", 12, 18, [("done", 20, 22, [])]),
            ("top", 20, 28, []),
        ])
        area = result[2]
        self.assertEqual(area["range"], {"start": at(13, 0), "end": at(17, 12)})
        self.assertEqual(area["detail"], "FUNCTION area(w AS INT, BYREF h AS INT) AS INT")

    def completion(self, line, character):
        result = self.c.result("textDocument/completion", where(self.uri, line, character))
        return {item["label"]: item["kind"] for item in result["items"]}

    def test_completion_of_members_after_a_dot(self):
        self.assertEqual(self.completion(25, 4), {"corner": 5, "label": 5})     # box.|
        self.assertEqual(self.completion(25, 11), {"x": 5, "y": 5})             # box.corner.|
        self.assertEqual(self.completion(24, 7), {"x": 5, "y": 5})              # origin.|x
        self.assertEqual(self.completion(30, 2), self.completion(30, 2))         # no dot: no failure

    def test_completion_of_names_in_scope_and_keywords(self):
        inside = self.completion(16, 10)  # "  area = c|ells" in FUNCTION area
        self.assertEqual(inside["cells"], 6)
        self.assertEqual(inside["count"], 6)
        self.assertEqual(inside["CALL"], 14)
        self.assertEqual(inside["CLS"], 14)
        self.assertNotIn("area", inside)
        self.assertTrue(all(label.lower().startswith("c") for label in inside))
        everything = self.completion(24, 0)  # the main program, nothing written yet
        for name, kind in (("origin", 6), ("box", 6), ("scores", 6), ("count", 6), ("area", 3), ("report", 3),
                           ("place", 22), ("shape", 22), ("top", 18), ("PRINT", 14), ("DIM", 14), ("3DROOM", 14)):
            self.assertEqual(everything.get(name), kind, name)
        for hidden in ("cells", "w", "h", "title", "done", "i"):  # locals, parameters, later declarations
            self.assertNotIn(hidden, everything)
        in_sub = self.completion(21, 2)
        self.assertEqual(in_sub.get("title"), 6)
        self.assertEqual(in_sub.get("done"), 18)
        self.assertNotIn("top", in_sub)

    def test_show_c_is_bas2cs_text(self):
        text = self.c.result("workspace/executeCommand", {"command": "bas2c.showC", "arguments": [self.uri]})
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "program.c")
            subprocess.run([ARGS.bas2c, os.path.join(HERE, "program.bas"), out], check=True,
                           stderr=subprocess.DEVNULL)
            with open(out) as f:
                expected = f.read()
        # The header comment names the file and the date; the rest is the same.
        def body(c):
            return c[c.index("#include"):]
        self.assertEqual(body(text), body(expected))
        self.assertIn("int area(int w, int *h)\n{", text)


class Errors(unittest.TestCase):
    """errors.bas: every error of the file, each at its place."""

    def test_each_error_is_reported(self):
        c = Client()
        uri = uri_of("errors.bas")
        c.open(uri, fixture("errors.bas"))
        got = [(d["range"]["start"]["line"], d["range"]["start"]["character"], d["severity"], d["message"])
               for d in c.diagnostics(uri)["diagnostics"]]
        self.assertEqual(got, [
            (1, 11, 1, "the end of the line is not expected here"),
            (2, 6, 1, "missing is not declared"),
            (4, 9, 1, "THEN is a keyword and cannot name a variable"),
            (9, 5, 1, "expected the end of the line, not a name"),
            (10, 13, 1, "other is not declared"),
            (11, 0, 1, "WHILE is not closed: WEND is missing"),
        ])
        # The IF whose condition failed still holds its body: the FUNCTION
        # and its parameter are known.
        outline = c.result("textDocument/documentSymbol", {"textDocument": {"uri": uri}})
        self.assertEqual([e["name"] for e in outline], ["twice"])
        self.assertEqual(c.result("textDocument/definition", where(uri, 5, 12))["range"], span(3, 15, 16))
        self.assertEqual(c.close(), 0)

    def test_notes_come_with_their_places(self):
        c = Client()
        uri = uri_of("errors.bas")
        c.open(uri, fixture("errors.bas"))
        keyword = c.diagnostics(uri)["diagnostics"][2]
        self.assertEqual(keyword["range"], span(4, 9, 13))
        self.assertEqual(len(keyword["relatedInformation"]), 1)
        self.assertEqual(keyword["relatedInformation"][0]["location"], {"uri": uri, "range": span(4, 9, 13)})
        self.assertIn("language.md#keywords-are-not-names", keyword["relatedInformation"][0]["message"])
        c.close()

    def test_a_warning_is_a_warning(self):
        c = Client()
        c.open("file:///w.bas", "PRINT 1; 2\n")
        d = c.diagnostics("file:///w.bas")["diagnostics"]
        self.assertEqual([(x["range"]["start"]["character"], x["severity"]) for x in d], [(9, 1), (7, 2)])
        c.close()

    def test_show_c_of_a_program_with_errors_fails_with_bas2cs_message(self):
        c = Client()
        uri = uri_of("errors.bas")
        c.open(uri, fixture("errors.bas"))
        answer = c.request("workspace/executeCommand", {"command": "bas2c.showC", "arguments": [uri]})
        self.assertEqual(answer["error"]["code"], -32803)
        self.assertIn("errors.bas(3): (level=0) ERROR - parse error", answer["error"]["message"])
        c.close()


class Changes(unittest.TestCase):
    def test_changes_are_read_again(self):
        c = Client()
        uri = "file:///changes.bas"
        c.open(uri, "DIM a AS INT\na = 1\n")
        self.assertEqual(c.diagnostics(uri), {"uri": uri, "version": 1, "diagnostics": []})
        # "a = 1" becomes "a = b": b is not declared.
        c.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 2},
                                            "contentChanges": [{"range": span(1, 4, 5), "text": "b"}]})
        d = c.diagnostics(uri)
        self.assertEqual(d["version"], 2)
        self.assertEqual([(x["range"], x["message"]) for x in d["diagnostics"]], [(span(1, 4, 5), "b is not declared")])
        # A line inserted before it declares b; then the whole text replaced.
        c.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 3},
                                            "contentChanges": [{"range": span(1, 0, 0), "text": "DIM b AS INT\n"}]})
        self.assertEqual(c.diagnostics(uri)["diagnostics"], [])
        self.assertEqual(c.result("textDocument/definition", where(uri, 2, 4))["range"], span(1, 4, 5))
        c.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 4},
                                            "contentChanges": [{"text": "PRINT q\r\n"}]})
        self.assertEqual([x["message"] for x in c.diagnostics(uri)["diagnostics"]], ["q is not declared"])
        c.notify("textDocument/didClose", {"textDocument": {"uri": uri}})
        self.assertEqual(c.diagnostics(uri), {"uri": uri, "diagnostics": []})
        self.assertEqual(c.request("textDocument/hover", where(uri, 0, 0))["error"]["code"], -32602)
        c.close()


class Characters(unittest.TestCase):
    """Characters count in UTF-16 code units unless the client takes UTF-8."""

    def place(self, encodings):
        c = Client(encodings)
        c.open("file:///text.bas", fixture("text.bas"))
        d = c.diagnostics("file:///text.bas")["diagnostics"]
        c.close()
        return c.init["result"]["capabilities"]["positionEncoding"], d[0]["range"]

    def test_utf16(self):
        # PRINT "é😀", nope: é is one unit, the emoji two.
        self.assertEqual(self.place(None), ("utf-16", span(0, 13, 17)))

    def test_utf8(self):
        # é is two bytes, the emoji four.
        self.assertEqual(self.place(["utf-8", "utf-16"]), ("utf-8", span(0, 16, 20)))


def bas2c_first_error(path):
    """bas2c's status and its first error on standard error: the source line
    it shows, the column (from 1) and the words. (Its line number is the one
    line markers give, where a program has them; the server's is the
    document's.)"""
    with tempfile.TemporaryDirectory() as tmp:
        ran = subprocess.run([ARGS.bas2c, path, os.path.join(tmp, "out.c")], capture_output=True)
    lines = ran.stderr.decode("utf-8", errors="replace").split("\n")
    for n, line in enumerate(lines):
        m = re.match(r"^.*?:(\d+):(\d+): error: (.*)$", line)
        if m:
            shown = re.match(r"^ \d+ \| (.*)$", lines[n + 1]) if n + 1 < len(lines) else None
            return ran.returncode, (shown.group(1) if shown else None, int(m.group(2)), m.group(3))
    return ran.returncode, None


class SameFirstErrorAsBas2c(unittest.TestCase):
    """The first error the server reports is bas2c's, at the same line and
    column: on the fixtures, every golden case and random programs."""

    def test_programs(self):
        with tempfile.TemporaryDirectory() as tmp:
            paths = [os.path.join(HERE, name) for name in sorted(os.listdir(HERE)) if name.endswith(".bas")]
            for root, _, files in os.walk(os.path.join(ARGS.source, "tests")):
                paths += [os.path.join(root, f) for f in sorted(files) if f == "input.bas"]
            generator = os.path.join(ARGS.source, "fuzz", "gen_programs.py")
            subprocess.run([sys.executable, generator, "--out", tmp, "1", "150"], check=True)
            subprocess.run([sys.executable, generator, "--probes", "1", "150", "--out", tmp + "/p"], check=True)
            for d in (tmp, tmp + "/p"):
                paths += [os.path.join(d, f) for f in sorted(os.listdir(d)) if f.endswith(".bas")]
            c = Client(["utf-8"])
            compared = failed = 0
            for n, path in enumerate(paths):
                uri = "file:///agree/%d.bas" % n
                with open(path, "rb") as f:
                    text = f.read().decode("utf-8", errors="replace")
                c.open(uri, text)
                diagnostics = c.diagnostics(uri)["diagnostics"]
                c.notify("textDocument/didClose", {"textDocument": {"uri": uri}})
                c.diagnostics(uri)
                errors = [d for d in diagnostics if d["severity"] == 1]
                status, first = bas2c_first_error(path)
                with self.subTest(path=path):
                    if status == 0:
                        self.assertEqual(errors, [])
                    else:
                        self.assertTrue(errors, "bas2c refuses it")
                    if first:
                        failed += 1
                        s = errors[0]["range"]["start"]
                        # bas2c shows the line with blanks for control characters.
                        # A long line is cut, "..." where it is cut.
                        line = re.sub(r"[\x00-\x1f]", " ", text.replace("\r\n", "\n").split("\n")[s["line"]])
                        shown = first[0]
                        if shown is not None:
                            self.assertIn(shown.removeprefix("...").removesuffix("..."), line)
                        self.assertEqual((s["character"] + 1, errors[0]["message"]), first[1:])
                compared += 1
            self.assertGreater(failed, 100)
            self.assertGreater(compared, 350)
            c.close()


class Robustness(unittest.TestCase):
    """Nothing a client sends ends the server: each malformed message gets
    its error, and the next one its answer."""

    def still_answers(self, c):
        self.assertIsNone(c.result("textDocument/hover", where("file:///r.bas", 0, 0)))

    def test_malformed_messages(self):
        c = Client()
        c.open("file:///r.bas", "DIM a AS INT\n")
        for body, code in [(b"{not json", -32700), (b"[1, 2]", -32600), (b'"text"', -32600),
                           (b'{"jsonrpc": "2.0", "id": {}, "method": "x"}', -32600),
                           (b'{"jsonrpc": "2.0", "id": 7, "method": 5}', -32600),
                           (b"\xff\xfe", -32700), (b"", -32700)]:
            c.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
            self.assertEqual(c.next_answer()["error"]["code"], code, body)
            self.still_answers(c)
        # A header without a length is answered as an empty message.
        c.write(b"Content-Type: x\r\n\r\n")
        self.assertEqual(c.next_answer()["error"]["code"], -32700)
        self.still_answers(c)
        self.assertEqual(c.close(), 0)

    def test_unknown_methods_and_bad_params(self):
        c = Client()
        c.open("file:///r.bas", "DIM a AS INT\na = 1\n")
        self.assertEqual(c.request("textDocument/noSuchThing", {})["error"]["code"], -32601)
        c.notify("$/noSuchNotification", {"x": 1})
        c.notify("textDocument/didChange", {"textDocument": 5})
        c.notify("textDocument/didOpen", {})
        for params in [None, {}, {"textDocument": {"uri": 3}}, {"textDocument": {"uri": "file:///r.bas"}},
                       {"textDocument": {"uri": "file:///r.bas"}, "position": {"line": "a", "character": 0}},
                       {"textDocument": {"uri": "file:///unknown.bas"}, "position": at(0, 0)}]:
            self.assertEqual(c.request("textDocument/hover", params)["error"]["code"], -32602, params)
        # Places outside the text are taken as the nearest place in it.
        for line, character in [(99999, 0), (1, 99999), (-1, -5), (2**40, 2**40)]:
            for method in ("textDocument/hover", "textDocument/definition", "textDocument/references",
                           "textDocument/completion"):
                self.assertNotIn("error", c.request(method, where("file:///r.bas", line, character)), method)
        c.notify("textDocument/didChange", {"textDocument": {"uri": "file:///r.bas", "version": 2},
                                            "contentChanges": [{"range": span(-3, 99, 2**33), "text": "'"}]})
        self.assertEqual(c.request("workspace/executeCommand", {"command": "rm"})["error"]["code"], -32602)
        self.assertEqual(c.request("workspace/executeCommand", {"command": "bas2c.showC", "arguments": [1]})
                         ["error"]["code"], -32602)
        self.still_answers(c)
        self.assertEqual(c.close(), 0)

    def test_initialize_first_and_exit_status(self):
        proc = subprocess.Popen([ARGS.server], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        c = Client.__new__(Client)
        c.proc, c.buffer, c.next_id, c.notes = proc, b"", 0, []
        self.assertEqual(c.request("textDocument/hover", where("file:///r.bas", 0, 0))["error"]["code"], -32002)
        c.result("initialize", {"capabilities": {}})
        c.notify("exit")  # without shutdown
        self.assertEqual(proc.wait(timeout=30), 1)
        # The end of the input ends the server.
        c = Client()
        c.proc.stdin.close()
        self.assertEqual(c.proc.wait(timeout=30), 1)

    def test_requests_after_shutdown_are_refused(self):
        c = Client()
        c.result("shutdown")
        self.assertEqual(c.request("textDocument/hover", where("file:///r.bas", 0, 0))["error"]["code"], -32600)
        c.notify("exit")
        self.assertEqual(c.proc.wait(timeout=30), 0)

    def test_hostile_documents(self):
        c = Client()
        texts = ["", "\n" * 1000, "IF 1 THEN\n" * 20000, "END IF\n" * 500, "\x00" * 40000, "FUNCTION\n" * 300,
                 "x" * 20000 + "\n", "SUB s(a AS INT, a AS INT)\nEND SUB\nEND SUB\n", "TYPE t\nPRINT 1\nEND TYPE\n",
                 "FOR i = 1 TO\n  PRINT i\nNEXT\nWEND\nEND FUNCTION\n", "\r\n\r", "@x.bas 99999999999\nPRINT q\n"]
        for n, text in enumerate(texts):
            uri = "file:///hostile/%d.bas" % n
            c.open(uri, text)
            c.diagnostics(uri)
            self.assertIsInstance(c.result("textDocument/documentSymbol", {"textDocument": {"uri": uri}}), list)
            c.result("textDocument/completion", where(uri, 1, 3))
        self.assertEqual(c.close(), 0)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--bas2c", required=True)
    parser.add_argument("--source", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
