#!/bin/bash
# Times the translation of generated programs of 10k, 100k and 1M lines,
# and, in the same run, gcc -fsyntax-only on the C text each translation
# wrote (with the test runtime header), as a ratio of the two times.
# Builds bas2c in Release in its own build directory first.
#
# usage: bench/run.sh [sizes...]      (default: 10000 100000 1000000)
# BENCH_RECENT=K makes every reference pick among the K names declared
# last (see gen_program.py --recent).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BAS2C_BENCH_BUILD:-$root/build-bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" -j2 bas2c >/dev/null
bin=$build/bas2c

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(10000 100000 1000000)

now_ns() { date +%s%N; }

header=$root/tests/support/krnuser.h

# Start-up: the best time of translating an empty program, taken off the
# figures per line so that they compare across sizes.
: >"$work/empty.bas"
base=""
for _ in 1 2 3 4 5; do
  t0=$(now_ns)
  /usr/bin/time -f '%M' -o "$work/rss" "$bin" "$work/empty.bas" "$work/empty.c" 2>/dev/null
  t1=$(now_ns)
  ns=$((t1 - t0))
  if [ -z "$base" ] || [ "$ns" -lt "$base" ]; then base=$ns; fi
done
echo "start-up (empty program): $((base / 1000)) us"

printf '%9s %9s %9s %8s %12s %8s %10s %12s | %9s %12s %8s %10s %7s\n' lines seconds "cpu s" "us/line" lines/s MB/s \
  "RSS MB" "RSS B/line" "gcc s" "gcc C l/s" "gcc MB/s" "gcc RSS" ratio
for n in "${sizes[@]}"; do
  src=$work/prog$n.bas
  gen_args=()
  [ -n "${BENCH_RECENT:-}" ] && gen_args=(--recent "$BENCH_RECENT")
  python3 "$here/gen_program.py" "${gen_args[@]}" "$n" "$src"
  lines=$(wc -l <"$src")
  bytes=$(wc -c <"$src")
  runs=3
  [ "$n" -ge 1000000 ] && runs=${BENCH_RUNS_1M:-3}
  best=""
  cpu=""
  rss=0
  for _ in $(seq $runs); do
    t0=$(now_ns)
    /usr/bin/time -f '%M %U %S' -o "$work/rss" "$bin" "$src" "$work/out.c" 2>/dev/null
    t1=$(now_ns)
    ns=$((t1 - t0))
    if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
    read -r kb user sys < <(tail -1 "$work/rss")
    [ "$kb" -gt "$rss" ] && rss=$kb
    c=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    if [ -z "$cpu" ] || awk -v a="$c" -v b="$cpu" 'BEGIN { exit !(a < b) }'; then cpu=$c; fi
  done
  # gcc on the C text of the same program, best of the same number of runs.
  clines=$(wc -l <"$work/out.c")
  cbytes=$(wc -c <"$work/out.c")
  gbest=""
  grss=0
  for _ in $(seq $runs); do
    t0=$(now_ns)
    /usr/bin/time -f '%M' -o "$work/grss" gcc -std=gnu89 -fsyntax-only -w -include "$header" \
      -I"$(dirname "$header")" "$work/out.c"
    t1=$(now_ns)
    ns=$((t1 - t0))
    if [ -z "$gbest" ] || [ "$ns" -lt "$gbest" ]; then gbest=$ns; fi
    kb=$(tail -1 "$work/grss")
    [ "$kb" -gt "$grss" ] && grss=$kb
  done
  awk -v l="$lines" -v b="$bytes" -v ns="$best" -v kb="$rss" -v cpu="$cpu" -v base="$base" \
      -v cl="$clines" -v cb="$cbytes" -v gns="$gbest" -v gkb="$grss" 'BEGIN {
    s = ns / 1e9; g = gns / 1e9; per = (ns - base) / 1e3 / l
    printf "%9d %9.3f %9.2f %8.2f %12.0f %8.1f %10.1f %12.0f | %9.3f %12.0f %8.1f %10.1f %7.1f\n",
      l, s, cpu, per, l / s, b / s / 1e6, kb / 1024, kb * 1024 / l, g, cl / g, cb / g / 1e6, gkb / 1024, g / s
  }'
done
