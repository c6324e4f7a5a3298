#!/usr/bin/env python3
"""Times bas2c-lsp's answer after a change to a large document.

    bench/lsp.py BAS2C_LSP [LINES] [ROUNDS]

Writes a program of LINES lines (default 10,000) with gen_program.py, opens
it in the server, and in each round sends one change (a blank typed into a
line in the middle, or taken out again) followed at once by a hover
request on a name. The time of a round runs from sending the change to
receiving the hover's answer: the server reads the whole document again,
sends its diagnostics, then answers. Prints the median and the slowest
round, and the same for a request of the outline and of completion after
a change. Run by hand, not by the test suite.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


class Client:
    def __init__(self, server):
        self.proc = subprocess.Popen([server], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.next_id = 0

    def send(self, message):
        body = json.dumps(message).encode()
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.proc.stdin.flush()

    def receive(self):
        length = None
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise SystemExit("the server ended")
            if line in (b"\r\n", b"\n"):
                break
            name, _, value = line.decode().partition(":")
            if name.lower() == "content-length":
                length = int(value)
        return json.loads(self.proc.stdout.read(length))

    def request(self, method, params):
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params})
        return self.next_id

    def answer(self, request_id):
        while True:
            message = self.receive()
            if message.get("id") == request_id:
                return message

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})


def main():
    server = sys.argv[1]
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 41
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "prog.bas")
        subprocess.run([sys.executable, os.path.join(HERE, "gen_program.py"), str(lines), path], check=True)
        text = open(path).read()
    rows = text.split("\n")
    # A line in the middle of the main program that assigns to a global.
    middle = next(i for i in range(len(rows) // 2, len(rows)) if rows[i].startswith("glob_int_"))
    column = 0
    uri = "file:///bench/prog.bas"
    c = Client(server)
    c.answer(c.request("initialize", {"capabilities": {}}))
    c.notify("initialized", {})
    c.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "bas2c", "version": 1, "text": text}})
    doc = {"uri": uri}
    version = 1
    figures = {}
    for name, method, params in [
        ("hover", "textDocument/hover", {"textDocument": doc, "position": {"line": middle, "character": column + 1}}),
        ("outline", "textDocument/documentSymbol", {"textDocument": doc}),
        ("completion", "textDocument/completion", {"textDocument": doc, "position": {"line": middle, "character": column + 3}}),
    ]:
        times = []
        for r in range(rounds):
            version += 1
            at = {"line": middle, "character": 0}
            change = ({"range": {"start": at, "end": at}, "text": " "} if version % 2 == 0 else
                      {"range": {"start": at, "end": {"line": middle, "character": 1}}, "text": ""})
            start = time.perf_counter()
            c.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": version}, "contentChanges": [change]})
            answer = c.answer(c.request(method, params))
            times.append((time.perf_counter() - start) * 1000)
            if "error" in answer:
                raise SystemExit(f"{name}: {answer['error']}")
        figures[name] = times
    c.answer(c.request("shutdown", None))
    c.notify("exit", None)
    c.proc.wait()
    print(f"{lines} lines, {rounds} rounds: change + request to answer, in ms")
    for name, times in figures.items():
        print(f"  {name:10} median {statistics.median(times):6.1f}   slowest {max(times):6.1f}")


if __name__ == "__main__":
    main()
