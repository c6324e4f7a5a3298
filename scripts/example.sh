#!/usr/bin/env bash
# Builds bas2c and translates the bundled example to build/hello.c.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBAS2C_TESTS=OFF
cmake --build build --target bas2c -j "$(nproc)"
build/bas2c examples/hello.bas build/hello.c
echo "Translated examples/hello.bas to build/hello.c"
