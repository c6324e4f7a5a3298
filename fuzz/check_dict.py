#!/usr/bin/env python3
"""Checks the fuzzer's dictionary as libFuzzer reads it: one NAME="VALUE"
entry per line (comments aside), printable values with \\xNN escapes only,
names used once, and every keyword of the scanner's table present.

    check_dict.py DICT KEYWORDS_DEF
"""
import re
import sys

ENTRY = re.compile(r'^([A-Za-z0-9_]+)="((?:[\x20-\x21\x23-\x5b\x5d-\x7e]|\\x[0-9a-f]{2})*)"$')


def main(dict_path, keywords_path):
    names, values, faults = set(), set(), []
    for n, line in enumerate(open(dict_path, encoding="ascii").read().splitlines(), 1):
        if line.startswith("#") or not line:
            continue
        m = ENTRY.match(line)
        if not m:
            faults.append(f"line {n}: not an entry: {line!r}")
            continue
        if m.group(1) in names:
            faults.append(f"line {n}: the name {m.group(1)} again")
        names.add(m.group(1))
        values.add(m.group(2))
    words = re.findall(r'^KEYWORD\("([^"]+)"', open(keywords_path).read(), re.M)
    missing = [w for w in words if w.upper() not in values]
    if missing:
        faults.append("keywords missing: " + " ".join(missing))
    if not words:
        faults.append("no keywords read from " + keywords_path)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
