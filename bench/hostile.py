#!/usr/bin/env python3
"""Writes the hostile programs of the hostile-input benchmark, each beside
the same shape without its costly part.

  hostile.py DIR

exits.bas   49,990 nested IF blocks inside a FOR, an EXIT FOR in each
exits0.bas  the same with an assignment in place of each EXIT FOR
names.bas   131,072 DIMs of names whose 64-bit FNV-1a hashes agree in their
            low 18 bits (they all collided in a name table hashed that way)
names0.bas  131,072 DIMs of random names of the same lengths
"""
import os
import random
import sys

PRIME = 1099511628211
BASIS = 1469598103934665603
M64 = (1 << 64) - 1


def nested_exits(depth, exit_line):
    lines = ["DIM x AS INT", "FOR i = 1 TO 2"]
    for _ in range(depth):
        lines += ["IF x THEN", exit_line]
    lines += ["END IF"] * depth + ["NEXT"]
    return "\n".join(lines) + "\n"


def fnv_colliding_names(count, bits):
    mask = (1 << bits) - 1
    inverse = PRIME
    for _ in range(6):
        inverse = (inverse * (2 - PRIME * inverse)) & M64
    alphabet = "abcdefghijklmnopqrstuvwxyz0123456789_"
    n = len(alphabet)
    suffix_for = {}
    for k in range(n ** 3):
        state, rest, suffix = 0, k, ""
        for _ in range(3):
            c = alphabet[rest % n]
            rest //= n
            state = ((state * inverse) & mask) ^ ord(c)
            suffix = c + suffix
        suffix_for[state] = suffix
    names, counter = [], 0
    while len(names) < count:
        counter += 1
        name = "n" + format(counter, "x").replace("0", "g")
        state = BASIS
        for c in name:
            state = ((state ^ ord(c)) * PRIME) & M64
        suffix = suffix_for.get(state & mask)
        if suffix:
            names.append(name + suffix)
    return names


def dims(names):
    return "".join("DIM %s AS INT\n" % name for name in names)


def main():
    out = sys.argv[1]
    with open(os.path.join(out, "exits.bas"), "w") as f:
        f.write(nested_exits(49990, "EXIT FOR"))
    with open(os.path.join(out, "exits0.bas"), "w") as f:
        f.write(nested_exits(49990, "x = 1"))
    names = fnv_colliding_names(131072, 18)
    with open(os.path.join(out, "names.bas"), "w") as f:
        f.write(dims(names))
    rng = random.Random(1)
    letters = "abcdefghijklmnopqrstuvwxyz"
    plain = ["r" + "".join(rng.choice(letters) for _ in range(len(name) - 1)) + "%x" % i
             for i, name in enumerate(names)]
    with open(os.path.join(out, "names0.bas"), "w") as f:
        f.write(dims(plain))


if __name__ == "__main__":
    main()
