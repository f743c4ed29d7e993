#!/usr/bin/env bash
# Lays out the run folder (the program's AppDir) and starts Dravimor in it.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
run="$build/run"
mkdir -p "$run"
# The user's own list stays; the sample only seeds a new run folder.
[ -e "$run/slist.txt" ] || cp "$root/data/slist.txt" "$run/slist.txt"
# The companion files come fresh from data/ at every start.
cp "$root/data/qping.bat" "$root/data/qping.pif" "$run/"
cd "$run"
exec "$root/$build/src/app/dravimor"
