#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  libgl-dev libxkbcommon-dev
  libx11-dev libxtst-dev libxdamage-dev
  libbenchmark-dev
  xvfb xauth x11-utils openbox
  iputils-ping xdg-utils fping
  dpkg-dev desktop-file-utils file procps groff-base
  fonts-liberation fonts-dejavu-core
  clang libclang-rt-14-dev
  mvdsv ktx darkplaces-server fteqcc qstat
  ezquake libgl1-mesa-dri
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" </dev/null
