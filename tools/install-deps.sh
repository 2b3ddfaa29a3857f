#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Cat Café need. Idempotent: when
# every package is present it changes nothing and asks no registry.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config clang python3
  libsdl2-dev libsdl2-ttf-dev libcairo2-dev libpng-dev zlib1g-dev libfluidsynth-dev libcli11-dev
  fonts-noto-color-emoji fonts-quicksand timgm6mb-soundfont
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev sox xvfb xauth xdotool x11-utils
  desktop-file-utils appstream dpkg-dev file man-db
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
