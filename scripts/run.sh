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
# A demo Quake folder whose q95.bat starts the stand-in game. The Quake
# Directory setting is left alone: enter  quake\  (a folder of the run
# folder) on the Settings tab to use it.
mkdir -p "$run/quake"
printf '# Starts the stand-in game; Dravimor runs this with /bin/sh.\nexec %q --log quake.log\n' \
  "$root/$build/tools/fakequake" >"$run/quake/q95.bat"
echo "Demo game: set \"Quake Directory\" on the Settings tab to  quake\\  to start the stand-in game."
cd "$run"
exec "$root/$build/src/app/dravimor"
