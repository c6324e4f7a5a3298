#!/usr/bin/env bash
# Builds bas2c and bas2c-run, translates the bundled example to
# build/hello.c, and runs it on the desktop: the name "Ada" on standard
# input, the space key for its key poll, its files (scores.txt) and its
# screen (screen.png) in build/example/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBAS2C_TESTS=OFF
cmake --build build --target bas2c bas2c-run -j "$(nproc)"
build/bas2c examples/hello.bas build/hello.c
echo "Translated examples/hello.bas to build/hello.c; running it:"
rm -rf build/example
mkdir -p build/example
printf 'Ada\n' | build/bas2c-run examples/hello.bas --keys ' ' --files build/example --screen build/example/screen.png
echo "Its files and screen are in build/example/"
