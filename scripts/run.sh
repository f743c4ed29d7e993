#!/usr/bin/env bash
# Lays out the run folder (the program's AppDir), starts our list server
# with the sample page (and live game servers on loopback when their
# packages are there), and starts Dravimor in the run folder. The servers
# are stopped when Dravimor exits.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
run="$build/run"
mkdir -p "$run"
# The user's own list stays; the sample only seeds a new run folder.
[ -e "$run/slist.txt" ] || cp "$root/data/slist.txt" "$run/slist.txt"
# The companion files come fresh from data/ at every start.
cp "$root/data/qping.bat" "$root/data/qping.pif" "$root/data/dravimor.txt" "$run/"
# The program runs the folder's qping.bat only when no one else may change
# it or the folder, whatever the umask.
chmod go-w "$run" "$run/qping.bat"
# A demo Quake folder whose q95.bat starts the stand-in game. The Quake
# Directory setting is left alone: enter  quake\  (a folder of the run
# folder) on the Settings tab to use it.
mkdir -p "$run/quake"
printf '# Starts the stand-in game with what Dravimor passes (+connect ADDRESS).\nexec %q --log quake.log "$@"\n' \
  "$root/$build/tools/fakequake" >"$run/quake/q95.bat"
echo "Demo game: set \"Quake Directory\" on the Settings tab to  quake\\  to start the stand-in game."

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
trap 'exit 130' INT TERM
"$root/$build/tools/listd/dravimor-listd" "$root/data/sample.plan" 27950 127.0.0.1 &
pids+=($!)

# Live servers on loopback when the game-server packages are there: the
# master double on 127.0.0.1:27000 (QuakeWorld and dpmaster), two mvdsv
# servers that register with it (the first streams its match to the
# stand-in QTV proxy on 127.0.0.1:28000, which registers too), and a
# darkplaces-server it lists. Each
# runs for at most four hours and stops with the program. The program then
# keeps its settings under the run folder; the demo settings point at the
# master double and are written only once.
live_demo() {
  local games=/usr/games limit=14400 here
  here=$(cd "$run" && pwd)
  local world="$here/gameworld" logs="$here/serverlogs"
  local missing=() part
  for part in "$games/mvdsv" "$games/darkplaces-server" /usr/lib/quakeworld/ktx/qwprogs.so \
      "$root/$build/tools/gameworld/dravimor-gameworld" "$root/$build/tools/masterd/dravimor-masterd" \
      "$root/$build/tools/qtvd/dravimor-qtvd"; do
    [ -e "$part" ] || missing+=("$part")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Live demo skipped: missing ${missing[*]} (make run installs and builds them)" >&2
    return 0
  fi
  if [ ! -e "$world/id1/progs.dat" ] &&
      ! "$root/$build/tools/gameworld/dravimor-gameworld" "$world"; then
    echo "Live demo skipped: the game world could not be laid out in $world" >&2
    return 0
  fi
  mkdir -p "$logs"
  timeout --kill-after=5 "$limit" "$root/$build/tools/masterd/dravimor-masterd" "$limit" --port 27000 \
    --dp 127.0.0.1:26000 >"$logs/masterd.log" 2>&1 &
  pids+=($!)
  # Servers register once at start: the master must listen before.
  local i
  for i in $(seq 20); do grep -q '^listening' "$logs/masterd.log" 2>/dev/null && break; sleep 0.1; done
  local port name
  for port in 27500 27501; do
    name="Dravimor demo $port"
    (cd "$world" && HOME="$logs" exec timeout --kill-after=5 "$limit" "$games/mvdsv" -basedir "$world" \
      -game ktx -ip 127.0.0.1 -port "$port" +sv_progtype 1 +hostname "$name" +maxclients 8 \
      +qtv_streamport "$port" +setmaster 127.0.0.1:27000 +map test) >"$logs/mvdsv-$port.log" 2>&1 &
    pids+=($!)
  done
  timeout --kill-after=5 "$limit" "$root/$build/tools/qtvd/dravimor-qtvd" "$limit" --port 28000 \
    --name "Dravimor demo QTV" --source 127.0.0.1:27500 --master 127.0.0.1:27000 \
    --demo demo_final.mvd:1048576 >"$logs/qtvd.log" 2>&1 &
  pids+=($!)
  (cd "$world" && HOME="$logs" exec timeout --kill-after=5 "$limit" "$games/darkplaces-server" \
    -basedir "$world" -port 26000 +net_address 127.0.0.1 +sv_public 0 +sv_protocolname QUAKE \
    +hostname "Dravimor demo NetQuake" +maxplayers 8 +net_getstatusfloodblockingtimeout 0 \
    +net_connectfloodblockingtimeout 0 +map test) >"$logs/darkplaces.log" 2>&1 &
  pids+=($!)
  export XDG_CONFIG_HOME="$here/config"
  local conf="$XDG_CONFIG_HOME/Dravimor/Dravimor.conf"
  if [ ! -e "$conf" ]; then
    mkdir -p "$(dirname "$conf")"
    printf '[Network]\nusemasters=1\nmasters=127.0.0.1:27000 dp:127.0.0.1:27000\n' >"$conf"
  fi
  echo "Live demo: masters 127.0.0.1:27000 and dp:127.0.0.1:27000; settings in $conf"
}
live_demo

cd "$run"
"$root/$build/src/app/dravimor"
