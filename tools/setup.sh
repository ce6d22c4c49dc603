#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tolva Timer need.
# Idempotent: installs only what is missing. Runs as root or through sudo.
set -euo pipefail

packages=(
  cmake make g++ clang python3 python3-fonttools
  mingw-w64 wine wine64 fonts-wine fonts-dejavu-core
  googletest libgtest-dev libbenchmark-dev
  xvfb x11-utils xdotool imagemagick libx11-dev openbox
  pulseaudio pulseaudio-utils
  fp-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing missing Debian packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q "${missing[@]}"
echo "setup: done"
