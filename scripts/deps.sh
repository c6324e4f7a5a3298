#!/usr/bin/env bash
# Installs what a build needs when it is missing, with one apt-get update
# at most.
#   scripts/deps.sh                  bison and flex (the translator), libpng,
#                                    FreeType and the DejaVu fonts (the runtime)
#   scripts/deps.sh COMMAND PACKAGE  PACKAGE, when COMMAND is not found
set -euo pipefail
install() {
  local sudo_cmd=""
  if [ "$(id -u)" != 0 ] && command -v sudo >/dev/null 2>&1; then sudo_cmd=sudo; fi
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y "$@"
}
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
if [ $# -ge 2 ]; then
  command -v "$1" >/dev/null 2>&1 || install "$2"
  exit 0
fi
missing=()
command -v bison >/dev/null 2>&1 || missing+=(bison)
command -v flex >/dev/null 2>&1 || missing+=(flex)
for package in libpng-dev libfreetype-dev fonts-dejavu-core; do
  installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  install "${missing[@]}"
fi
