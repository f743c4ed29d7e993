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
# The companion files come fresh from data/ at every start.
cp "$root/data/qping.bat" "$root/data/qping.pif" "$root/data/dravimor.txt" "$run/"
# A demo Quake folder whose q95.bat starts the stand-in game. The Quake
# Directory setting is left alone: enter  quake\  (a folder of the run
# folder) on the Settings tab to use it.
mkdir -p "$run/quake"
printf '# Starts the stand-in game with what Dravimor passes (+connect ADDRESS).\nexec %q --log quake.log "$@"\n' \
  "$root/$build/tools/fakequake" >"$run/quake/q95.bat"
echo "Demo game: set \"Quake Directory\" on the Settings tab to  quake\\  to start the stand-in game."

"$root/$build/tools/listd/dravimor-listd" "$root/data/sample.plan" 27950 127.0.0.1 &
listd=$!
trap 'kill "$listd" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM

cd "$run"
"$root/$build/src/app/dravimor"
