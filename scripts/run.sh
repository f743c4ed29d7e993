#!/usr/bin/env bash
# Lays out the run folder (the program's AppDir), starts our list server
# with the sample page, and starts Dravimor in the run folder. The list
# server is stopped when Dravimor exits.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
run="$build/run"
mkdir -p "$run"
# The user's own list stays; the sample only seeds a new run folder.
[ -e "$run/slist.txt" ] || cp "$root/data/slist.txt" "$run/slist.txt"

"$root/$build/tools/listd/dravimor-listd" "$root/data/sample.plan" 27950 127.0.0.1 &
listd=$!
trap 'kill "$listd" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM

cd "$run"
"$root/$build/src/app/dravimor"
