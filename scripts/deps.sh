#!/usr/bin/env bash
# Installs what the build needs when it is missing: bison (and flex).
set -euo pipefail
if ! command -v bison >/dev/null 2>&1 || ! command -v flex >/dev/null 2>&1; then
  sudo_cmd=""
  if [ "$(id -u)" != 0 ] && command -v sudo >/dev/null 2>&1; then sudo_cmd=sudo; fi
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y bison flex
fi
