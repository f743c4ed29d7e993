#!/usr/bin/env bash
# Renders the main window with the bundled sample list to $build/screenshot.png,
# and as a screen of twice the resolution shows it to $build/screenshot-2x.png.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$root/data/slist.txt" "$dir/"
QT_QPA_PLATFORM=offscreen "$build/tools/dravimor-screenshot" "$dir" "$build/screenshot.png" 5280
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$build/tools/dravimor-screenshot" "$dir" \
  "$build/screenshot-2x.png" 5280
echo "$build/screenshot.png"
echo "$build/screenshot-2x.png"
