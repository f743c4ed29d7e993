#!/usr/bin/env bash
# Runs every benchmark of the build. Those that open windows get an X
# display of their own when there is none.
set -euo pipefail
build=${1:-build}
status=0
# Without a runtime folder Qt makes /tmp/runtime-USER and leaves it: the
# run gets one of its own, removed at its end.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$(basename "$b")" in bench_startup|bench_responsive) needs_display=yes ;; *) needs_display=no ;; esac
  if [ $needs_display = yes ] && [ -z "${DISPLAY:-}" ]; then
    "$(dirname "$0")/../tests/support/xserver.sh" "$b" || status=1
  else
    "$b" || status=1
  fi
done
exit $status
