#!/bin/bash
# Times the translation of generated programs of 10k, 100k and 1M lines
# beside tcc -c and gcc -fsyntax-only on the C text of each translation,
# in paired rounds; writes bench/figures/figures.tsv and bench/figures/chart.png.
# Builds bas2c in Release in its own build directory first.
#
# usage: bench/run.sh [sizes...]      (default: 10000 100000 1000000)
# BENCH_ROUNDS=N sets the rounds (default 7, 3 at 1M lines);
# BENCH_RECENT=K makes every reference pick among the K names declared
# last (see gen_program.py --recent).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BAS2C_BENCH_BUILD:-$root/build-bench}

"$root/scripts/deps.sh" python3 time tcc gnuplot-nox
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAS2C_TESTS=OFF -DBAS2C_RUNTIME=OFF >/dev/null
cmake --build "$build" -j2 --target bas2c >/dev/null

sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(10000 100000 1000000)
exec python3 "$here/bench.py" sizes "$build/bas2c" "$root/runtime/include" "${BENCH_OUT:-$here/figures}" "${sizes[@]}" \
  --rounds "${BENCH_ROUNDS:-0}" --recent "${BENCH_RECENT:-0}"
