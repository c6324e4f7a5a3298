#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any
# of them is missing: one apt-get update, then one apt-get install.
#   scripts/deps.sh               what the build and the tests need
#   scripts/deps.sh PACKAGE...    these packages as well (e.g. clang)
set -euo pipefail
needed=(
  cmake g++ bison                                # the build
  libsodium-dev                                  # the keyed hash of the name tables
  libpng-dev libfreetype-dev fonts-dejavu-core   # the desktop runtime
  nlohmann-json3-dev                             # the language server's JSON
  libsdl2-dev libgif-dev                         # the runtime's window and animated captures
  libgtest-dev                                   # the tests
  xvfb xdotool x11-apps libx11-dev               # the window's test: an X server, keys, screenshots
  vim groff-base man-db python3                  # the tests of the editor files, manual pages and package,
                                                 # and the C validity fuzzer (fuzz/c_validity.py)
  tcc                                            # bas2c-run's fast build
  gdb                                            # bas2c-run --debug
  nodejs                                         # the test that loads the VS Code extension's code
)
missing=()
for package in "${needed[@]}" "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
if [ "$(id -u)" != 0 ] && command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
