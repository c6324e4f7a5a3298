#!/usr/bin/env bash
# Installs what a build needs when it is missing.
#   scripts/deps.sh                 bison and flex (the translator's build)
#   scripts/deps.sh COMMAND PACKAGE  PACKAGE, when COMMAND is not found
set -euo pipefail
install() {
  local sudo_cmd=""
  if [ "$(id -u)" != 0 ] && command -v sudo >/dev/null 2>&1; then sudo_cmd=sudo; fi
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y "$@"
}
if [ $# -ge 2 ]; then
  command -v "$1" >/dev/null 2>&1 || install "$2"
elif ! command -v bison >/dev/null 2>&1 || ! command -v flex >/dev/null 2>&1; then
  install bison flex
fi
