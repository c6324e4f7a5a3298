#!/bin/bash
# Hostile inputs against the same shapes without their costly part: EXIT
# FOR in deeply nested IF blocks, and names built to collide in a name
# table hashed without a key. Runs each pair side by side (A B A B ...),
# prints the medians and their ratio, and exits non-zero when a ratio is
# above 3.
#
# usage: bench/hostile.sh [rounds]      (default 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BAS2C_BENCH_BUILD:-$root/build-bench}
rounds=${1:-5}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAS2C_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bas2c >/dev/null
bin=$build/bas2c

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/hostile.py" "$work"

now_ns() { date +%s%N; }
time_one() {
  local t0 t1
  t0=$(now_ns)
  "$bin" "$1" "$work/out.c" 2>/dev/null
  t1=$(now_ns)
  echo $((t1 - t0))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

status=0
printf '%-8s %12s %12s %7s\n' input "hostile s" "plain s" ratio
for pair in exits names; do
  : >"$work/a"
  : >"$work/b"
  for _ in $(seq "$rounds"); do
    time_one "$work/$pair.bas" >>"$work/a"
    time_one "$work/${pair}0.bas" >>"$work/b"
  done
  a=$(median <"$work/a")
  b=$(median <"$work/b")
  awk -v n="$pair" -v a="$a" -v b="$b" 'BEGIN {
    printf "%-8s %12.3f %12.3f %7.2f\n", n, a / 1e9, b / 1e9, a / b; exit !(a / b <= 3) }' || status=1
done
exit $status
