#!/bin/bash
# Times the translation of generated programs of 10k, 100k and 1M lines.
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

printf '%9s %9s %9s %12s %8s %10s %12s\n' lines seconds "cpu s" lines/s MB/s "RSS MB" "RSS B/line"
for n in "${sizes[@]}"; do
  src=$work/prog$n.bas
  gen_args=()
  [ -n "${BENCH_RECENT:-}" ] && gen_args=(--recent "$BENCH_RECENT")
  python3 "$here/gen_program.py" "${gen_args[@]}" "$n" "$src"
  lines=$(wc -l <"$src")
  bytes=$(wc -c <"$src")
  runs=3
  [ "$n" -ge 1000000 ] && runs=1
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
  awk -v l="$lines" -v b="$bytes" -v ns="$best" -v kb="$rss" -v cpu="$cpu" 'BEGIN {
    s = ns / 1e9
    printf "%9d %9.3f %9.2f %12.0f %8.1f %10.1f %12.0f\n", l, s, cpu, l / s, b / s / 1e6, kb / 1024, kb * 1024 / l
  }'
done
