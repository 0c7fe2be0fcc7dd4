#!/usr/bin/env bash
# Installs every Debian package the player, its tests and its tools need.
# Does nothing when everything is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev xvfb libxtst-dev openbox
  libboost-dev
  libsdl2-dev libx11-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
  libvorbis-dev libsamplerate0-dev
  libfluidsynth-dev timgm6mb-soundfont
  libimgui-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
