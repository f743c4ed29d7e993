#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need.
# Does nothing when every package is already present.
#   install-deps.sh          what the build and the tests need
#   install-deps.sh --bench  that, and the peers the benchmarks run beside ours
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  libx11-dev libxtst-dev libxdamage-dev libfontconfig-dev zlib1g-dev
  libbenchmark-dev
  xvfb xauth x11-utils openbox xterm
  iputils-ping xdg-utils fping openssl
  dpkg-dev desktop-file-utils file procps groff-base
  fonts-liberation fonts-dejavu-core
  clang clang-tidy clang-format
  mvdsv ktx darkplaces-server fteqcc qstat
  ezquake libgl1-mesa-dri
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11
  dunst libnotify-bin
  weston qt6-wayland
  libloc-dev libloc-database famfamfam-flag-png
)
# XQF, a packaged server browser, starts beside Dravimor in bench_startup;
# valgrind's call counter finds the code start-up runs (startup-order.sh).
[ "${1:-}" = --bench ] && packages+=(xqf valgrind)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
updated=no
install() {
  echo "Installing: $*"
  if [ $updated = no ]; then
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    updated=yes
  fi
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$@" </dev/null
}

[ ${#missing[@]} -eq 0 ] || install "${missing[@]}"

# The sanitizer and fuzzer runtimes must be those of the clang installed:
# their package carries its major version.
clang_major=$(clang -dumpversion | cut -d. -f1)
runtime="libclang-rt-$clang_major-dev"
if ! dpkg-query -W -f='${Status}' "$runtime" 2>/dev/null | grep -q 'install ok installed'; then
  install "$runtime"
fi
