#!/bin/bash
# Times the edit-run loop: bas2c-run on the bundled example from its start
# to its exit, just edited (built with bas2c-run's own choice of compiler,
# tcc when installed, and with --cc cc) and unchanged (from the cache), in
# paired rounds; prints the medians. Builds bas2c-run and the runtime in
# Release in their own build directory first.
#
# usage: bench/loop.sh [rounds]      (default 21)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BAS2C_BENCH_RUN_BUILD:-$root/build-bench-run}

"$root/scripts/deps.sh" python3 time
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAS2C_TESTS=OFF -DBAS2C_RUNTIME=ON >/dev/null
cmake --build "$build" -j2 --target bas2c-run >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/bench.py" loop "$build/bas2c-run" "$root/examples/hello.bas" "$work" --rounds "${1:-0}"
