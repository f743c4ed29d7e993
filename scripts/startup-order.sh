#!/usr/bin/env bash
# Writes src/app/startup-order.ld: the linker script that puts together
# every function the program runs from its start until a full list of
# 9,998 servers is shown. Only the pages of code that start-up runs are
# then mapped, not pages in which one start-up function sits among many
# that never run.
#   startup-order.sh [BUILD]
# Runs the program a few times under valgrind's call counter, against a
# page served by the list server on loopback, and keeps every function of
# the program that any run entered. Run it again after large changes to
# what start-up does; a function missing from the script still runs, only
# from a page of its own.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$build" ] || build="$root/$build"
build=$(cd "$build" && pwd)
runs=${STARTUP_ORDER_RUNS:-3}

if [ -z "${DISPLAY:-}" ]; then
  exec "$root/tests/support/xserver.sh" "$0" "$build"
fi
command -v valgrind >/dev/null || bash "$root/scripts/install-deps.sh" --bench
cmake --build "$build" --target dravimor dravimor-fetch dravimor-listd >/dev/null

# The call counter names only functions in the section called .text: the
# runs are of the program linked again from the same objects without the
# script, beside the companion programs it looks for in its own folder.
program="$build/src/app/dravimor-unordered"
link=$(ninja -C "$build" -t commands src/app/dravimor | tail -1 |
  sed -E -e 's/ -Wl,-T,[^ ]+//' -e 's| -o src/app/dravimor | -o src/app/dravimor-unordered |')
grep -q dravimor-unordered <<<"$link" || { echo "no link line for the program" >&2; exit 1; }
(cd "$build" && bash -c "$link")

dir=$(mktemp -d)
listd=
finish() {
  [ -z "$listd" ] || kill "$listd" 2>/dev/null || true
  rm -rf "$dir" "$program"
}
trap finish EXIT

# The page the start-up benchmark serves.
awk 'BEGIN {
  printf "Quake servers on this machine\r\n\r\nLast updated            Sun Dec 13 19:00:00 2026\r\n\r\n"
  printf "Address        Location          Name              Map   Players\r\n"
  for (i = 0; i < 64; i++) printf "-"; printf "\r\n"
  for (i = 0; i < 9998; i++) {
    address = sprintf("127.%d.%d.%d", int(i / 65025) % 256, int(i / 255) % 255, i % 255 + 1)
    printf "%-15s%-18s%-18s%-6s%3d/16\r\n", address, "Loopback Lane", "Server " i, "e1m" (i % 8 + 1), i % 16
  }
  printf "\r\n9998 servers listed\r\n"
}' >"$dir/page.plan"
"$build/tools/listd/dravimor-listd" "$dir/page.plan" 0 >"$dir/listd.out" &
listd=$!
for _ in $(seq 50); do [ -s "$dir/listd.out" ] && break; sleep 0.1; done
host=$(grep -o '127[0-9.:]*' "$dir/listd.out" | head -1)
[ -n "$host" ] || { echo "the list server did not start" >&2; exit 1; }

for run in $(seq "$runs"); do
  home="$dir/home$run"
  mkdir -p "$home/config/Dravimor" "$home/app"
  printf '[Network]\nlisthost=%s\n' "$host" >"$home/config/Dravimor/Dravimor.conf"
  (cd "$home/app" && HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    exec valgrind -q --tool=callgrind --demangle=no --callgrind-out-file="$dir/calls$run" \
    "$program") &
  running=$!
  for _ in $(seq 600); do [ -s "$home/app/slist.txt" ] && break; sleep 0.1; done
  # The list is read and drawn a record at a time after the file is written.
  sleep 10
  kill "$running"
  wait "$running" || true
  [ -s "$dir/calls$run" ] || { echo "run $run left no call counts" >&2; exit 1; }
done

# Every function of the program that a run entered, as the sections that
# hold it: a complete-object constructor or destructor (C1, D1) is an
# alias of the base-object one (C2, D2), which has the section; a cold
# part sits apart, in .text.unlikely; main and the static initialisers
# are in .text.startup.
for run in $(seq "$runs"); do
  awk -v program="$program" '
    # Names are written once, then referred to by number: "ob=(3) path",
    # later "ob=(3)"; likewise fn= for functions.
    /^c?(ob|fn)=\(/ {
      key = $0; sub(/=.*/, "", key)
      s = $0; sub(/^[a-z]+=\(/, "", s)
      id = s; sub(/\).*/, "", id)
      name = s; sub(/^[0-9]+\) ?/, "", name)
      if (key ~ /ob$/) {
        if (name != "") objects[id] = name
        if (key == "ob") current = objects[id]
      } else {
        if (name != "") functions[id] = name
        if (key == "fn" && current == program) print functions[id]
      }
    }' "$dir/calls$run"
done | sed "s/'[0-9]*$//" | grep -v '^0x\|^(' | sort -u >"$dir/functions"

out="$root/src/app/startup-order.ld"
{
  echo "/* The functions the program runs from its start until a full list is"
  echo "   shown, together (written by scripts/startup-order.sh). */"
  echo "SECTIONS"
  echo "{"
  echo "  .text.startup_order :"
  echo "  {"
  echo "    *crt1.o(.text .text.*)"
  echo "    *crti.o(.text .text.*)"
  echo "    *crtbegin*.o(.text .text.*)"
  while read -r name; do
    case "$name" in
      main | _GLOBAL__sub_I_*) echo "    *(.text.startup.$name)" ;;
      *.cold) echo "    *(.text.unlikely.${name%.cold})" ;;
      *)
        echo "    *(.text.$name)"
        base=$(sed -E 's/(C|D)1(E|I)/\12\2/' <<<"$name")
        [ "$base" = "$name" ] || echo "    *(.text.$base)"
        ;;
    esac
  done <"$dir/functions"
  echo "  }"
  echo "}"
  echo "INSERT BEFORE .text;"
} | awk '!seen[$0]++' >"$out"
echo "$out: $(wc -l <"$dir/functions") functions"
