#!/bin/bash
# Builds bas2c-run and the runtime in Release in their own build directory
# (build-bench-run/, or $BAS2C_BENCH_RUN_BUILD), installing what the
# benchmarks of translated programs need first, and prints the path of
# bas2c-run. Used by heat.sh and loop.sh.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BAS2C_BENCH_RUN_BUILD:-$root/build-bench-run}

"$root/scripts/deps.sh" python3 time >&2
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAS2C_TESTS=OFF -DBAS2C_RUNTIME=ON >/dev/null
cmake --build "$build" -j2 --target bas2c-run >/dev/null
echo "$build/bas2c-run"
