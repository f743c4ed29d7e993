#!/usr/bin/env bash
# Renders the main window with the bundled sample list to $build/screenshot.png.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$root/data/slist.txt" "$dir/"
QT_QPA_PLATFORM=offscreen "$build/tools/dravimor-screenshot" "$dir" "$build/screenshot.png" 5280
echo "$build/screenshot.png"
