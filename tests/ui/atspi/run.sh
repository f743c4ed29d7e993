#!/usr/bin/env bash
# Reads the window over a real accessibility bus: a private session bus
# (dbus-run-session) under a private X server, the AT-SPI bus
# started in it, the window shown with accessibility on, and the reader.
#   run.sh WINDOW_PROGRAM READER_SCRIPT
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --in-session ]; then
  exec timeout -k 5 40 "$here/../../support/xserver.sh" \
    dbus-run-session -- bash "$here/run.sh" --in-session "$@"
fi
window=$2
reader=$3
# The window is stopped by a signal, before its temporary folders are
# removed: they go in a folder of this run's own, removed at its end.
scratch=$(mktemp -d)
export TMPDIR=$scratch

timeout -k 5 40 /usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 timeout -k 5 35 "$window" &
app=$!

timeout -k 5 25 /usr/bin/python3 "$reader"
status=$?

kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
kill "$launcher" 2>/dev/null
wait "$launcher" 2>/dev/null
rm -rf "$scratch"
exit $status
