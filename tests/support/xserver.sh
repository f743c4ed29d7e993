#!/usr/bin/env bash
# Runs a command under a private X server of its own:
#   xserver.sh COMMAND [ARGUMENT...]
# The server chooses a free display number itself and says which once it
# accepts connections (-displayfd), so tests running side by side never
# end up on one display, and a server that fails to start is reported
# instead of leaving the command to talk to no server or another's.
# The server does not reset when its last client leaves (-noreset): a
# program that connects just as a helper disconnects would be refused.
set -u
dir=$(mktemp -d)
server=
child=
finish() {
  if [ -n "$server" ]; then
    kill -TERM "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap finish EXIT
# A signal before the command runs ends here; after, it goes to the
# command, whose end ends this script.
on_signal() {
  if [ -n "$child" ]; then
    kill -TERM "$child" 2>/dev/null
  else
    exit 143
  fi
}
trap on_signal TERM INT HUP

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
# The number arrives with a newline once the server is ready.
for _ in $(seq 1 400); do
  if grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; then
    break
  fi
  if ! kill -0 "$server" 2>/dev/null; then
    break
  fi
  sleep 0.05
done
number=$(grep -m1 '^[0-9][0-9]*$' "$dir/display" 2>/dev/null)
if [ -z "$number" ]; then
  echo "xserver.sh: the X server did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
export DISPLAY=":$number"
unset XAUTHORITY
"$@" &
child=$!
while :; do
  wait "$child"
  status=$?
  kill -0 "$child" 2>/dev/null || break
done
exit $status
