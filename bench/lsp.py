#!/usr/bin/env python3
"""Times bas2c-lsp's answer after a change to a large document.

    bench/lsp.py BAS2C_LSP [LINES] [ROUNDS] [BAS2C]

Writes a program of LINES lines (default 10,000) with gen_program.py, opens
it in a server, and in each of ROUNDS rounds (default 41) sends one change
(a blank typed at the start of a line in the middle, or taken out again)
followed at once by a request: hover on a name, then (with a new server)
the outline, then completion. A round's wall time runs from sending the
change to receiving the answer: the server reads the whole document again,
sends its diagnostics, then answers. Prints the median and the slowest
round, the server's CPU time per round (its whole life divided by the
rounds: what the machine's load does not change), and for comparison the
CPU time of bas2c's own translation of the file (BAS2C, by default beside
the server). Run by hand, not by the test suite.
"""
import json
import os
import resource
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


def children_cpu():
    """CPU seconds of the children that have ended."""
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def session(server, text, method, params_of, rounds):
    """One server: the document opened, then the rounds. The wall times of
    the rounds, and the server's CPU time per round (its whole life,
    opening included, divided by the rounds)."""
    uri = "file:///bench/prog.bas"
    rows = text.split("\n")
    # A line in the middle of the main program that assigns to a global.
    middle = next(i for i in range(len(rows) // 2, len(rows)) if rows[i].startswith("glob_int_"))
    before = children_cpu()
    c = Client(server)
    c.answer(c.request("initialize", {"capabilities": {}}))
    c.notify("initialized", {})
    c.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "bas2c", "version": 1, "text": text}})
    times = []
    for version in range(2, rounds + 2):
        at = {"line": middle, "character": 0}
        change = ({"range": {"start": at, "end": at}, "text": " "} if version % 2 == 0 else
                  {"range": {"start": at, "end": {"line": middle, "character": 1}}, "text": ""})
        start = time.perf_counter()
        c.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": version}, "contentChanges": [change]})
        answer = c.answer(c.request(method, params_of(uri, middle)))
        times.append((time.perf_counter() - start) * 1000)
        if "error" in answer:
            raise SystemExit(f"{method}: {answer['error']}")
    c.answer(c.request("shutdown", None))
    c.notify("exit", None)
    c.proc.wait()
    return times, (children_cpu() - before) * 1000 / rounds


def main():
    server = sys.argv[1]
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 41
    bas2c = sys.argv[4] if len(sys.argv) > 4 else os.path.join(os.path.dirname(server), "bas2c")
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "prog.bas")
        subprocess.run([sys.executable, os.path.join(HERE, "gen_program.py"), str(lines), path], check=True)
        text = open(path).read()
        # bas2c's own translation of the same file, for comparison.
        before = children_cpu()
        for _ in range(rounds):
            subprocess.run([bas2c, path, os.path.join(tmp, "prog.c")], stderr=subprocess.DEVNULL, check=True)
        translation = (children_cpu() - before) * 1000 / rounds
    requests = [
        ("hover", "textDocument/hover",
         lambda uri, line: {"textDocument": {"uri": uri}, "position": {"line": line, "character": 1}}),
        ("outline", "textDocument/documentSymbol", lambda uri, line: {"textDocument": {"uri": uri}}),
        ("completion", "textDocument/completion",
         lambda uri, line: {"textDocument": {"uri": uri}, "position": {"line": line, "character": 3}}),
    ]
    print(f"{lines} lines, {rounds} rounds: a change and a request, to the answer")
    print(f"  {'request':10} {'wall median':>12} {'wall slowest':>13} {'server CPU':>11}")
    for name, method, params_of in requests:
        times, cpu = session(server, text, method, params_of, rounds)
        print(f"  {name:10} {statistics.median(times):9.1f} ms {max(times):10.1f} ms {cpu:8.1f} ms")
    print(f"  bas2c's whole translation of the file: {translation:.1f} ms CPU")


if __name__ == "__main__":
    main()
