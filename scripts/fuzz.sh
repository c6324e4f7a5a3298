#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a share of a bounded time: fuzz_translate (two fifths)
# on a corpus seeded with every golden-case source and the example program,
# fuzz_lsp (the language server, a fifth) on a copy of that corpus, and
# fuzz_runtime (the desktop runtime's string, input and file functions, two
# fifths) on a corpus of its own that starts empty.
#   scripts/fuzz.sh [seconds]      default 60, all targets together
# Environment: BAS2C_FUZZ_BUILD (build dir, default build-fuzz),
# BAS2C_FUZZ_JOBS (build jobs, default 2).
# Exits non-zero on any finding (crash, hang, leak, sanitizer report, wrong
# status); the input that caused it is kept in <build dir>/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${BAS2C_FUZZ_BUILD:-build-fuzz}"
jobs="${BAS2C_FUZZ_JOBS:-2}"

scripts/deps.sh clang

if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBAS2C_FUZZ=ON -DBAS2C_TESTS=OFF
fi
cmake --build "$build" --target fuzz_translate fuzz_lsp fuzz_runtime fuzz_dict -j "$jobs"

corpus="$(mktemp -d "${TMPDIR:-/tmp}/bas2c-fuzz.XXXXXX")"
trap 'rm -rf "$corpus"' EXIT
mkdir "$corpus/translate" "$corpus/lsp" "$corpus/runtime"
n=0
while IFS= read -r f; do
  n=$((n + 1))
  cp "$f" "$corpus/translate/seed$n.bas"
done < <(find tests -path '*/cases/*' -name input.bas -type f | sort; echo examples/hello.bas)
cp "$corpus"/translate/* "$corpus/lsp/"
translate_seconds=$(((seconds * 2 + 4) / 5))
lsp_seconds=$(((seconds + 4) / 5))
runtime_seconds=$((seconds - translate_seconds - lsp_seconds))
[ "$runtime_seconds" -ge 1 ] || runtime_seconds=1

artifacts="$build/artifacts"
mkdir -p "$artifacts"
# Runs a target on its corpus for a number of seconds; leaks are checked
# after each input.
fuzz() {
  local target="$1" corpus="$2" seconds="$3"
  shift 3
  echo "fuzz: $target, $(find "$corpus" -type f | wc -l) seed inputs, $seconds seconds"
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    "$build/fuzz/$target" "$corpus" "$@" \
      -max_len=4096 \
      -timeout=10 \
      -rss_limit_mb=4096 \
      -max_total_time="$seconds" \
      -print_final_stats=1 \
      -artifact_prefix="$artifacts/$target-"
}
fuzz fuzz_translate "$corpus/translate" "$translate_seconds" -dict="$build/bas2c.dict"
fuzz fuzz_lsp "$corpus/lsp" "$lsp_seconds" -dict="$build/bas2c.dict"
fuzz fuzz_runtime "$corpus/runtime" "$runtime_seconds"
