#!/bin/bash
# Times the edit-run loop: bas2c-run on the bundled example from its start
# to its exit, just edited (built with bas2c-run's own choice of compiler,
# tcc when installed, and with --cc cc) and unchanged (from the cache), in
# paired rounds; prints the medians. Builds bas2c-run and the runtime in
# Release in their own build directory first (build_runner.sh).
#
# usage: bench/loop.sh [rounds]      (default 21)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
runner=$("$here/build_runner.sh")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/bench.py" loop "$runner" "$root/examples/hello.bas" "$work" --rounds "${1:-0}"
