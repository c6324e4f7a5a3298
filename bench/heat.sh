#!/bin/bash
# Times bench/programs/heat.bas (heat diffusion over a 64 by 64 grid of
# DOUBLE) as bas2c-run builds it (its first build, with tcc when
# installed; with --cc cc; and a whole run of bas2c-run from the second
# run on, when a program whose first run took long has been built with cc)
# against the same algorithm in C with doubles (bench/programs/heat.c) at
# -O2, in paired rounds; prints the medians and the median ratios. Builds
# bas2c-run and the runtime in Release in their own build directory first
# (build_runner.sh).
#
# usage: bench/heat.sh [rounds]      (default 11)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
runner=$("$here/build_runner.sh")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/bench.py" heat "$runner" "$here/programs/heat.bas" "$here/programs/heat.c" "$work" \
  --rounds "${1:-0}"
