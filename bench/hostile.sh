#!/bin/bash
# Hostile inputs against the same shapes without their costly part: EXIT
# FOR in deeply nested IF blocks, and names built to collide in a name
# table hashed without a key. Runs each pair in paired rounds, prints the
# medians and the median ratio, and exits non-zero when a ratio is above 3.
#
# usage: bench/hostile.sh [rounds]      (default 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BAS2C_BENCH_BUILD:-$root/build-bench}

"$root/scripts/deps.sh" python3 time
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAS2C_TESTS=OFF -DBAS2C_RUNTIME=OFF >/dev/null
cmake --build "$build" -j2 --target bas2c >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/bench.py" hostile "$build/bas2c" "$work" --rounds "${1:-5}"
