#!/usr/bin/env bash
# Makes the README's picture of the window, doc/images/game-window.png:
# the window test plays the example game under an X server of its own
# (Xvfb), photographs the window at scale 3 and keeps the picture as
# build/game-window.png, which is copied here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBAS2C_TESTS=ON
cmake --build build --target bas2c_runtime_tests -j "$(nproc)"
rm -f build/game-window.png
build/tests/bas2c_runtime_tests --gtest_filter=WindowTest.TheExampleGameIsPlayedInTheWindow
mkdir -p doc/images
cp build/game-window.png doc/images/game-window.png
echo "doc/images/game-window.png made"
