#!/usr/bin/env bash
# Runs one test of the suite; every test ctest knows starts through here.
#   runtest.sh [--unprivileged] COMMAND [ARGUMENT...]
# The output passes through as it comes. A skip is a line that begins
# "SKIP   :", as Qt Test writes it (the script tests write theirs alike):
# - as a rule a test with skips passes, and one that skipped its whole
#   case list (initTestCase) ends with status 77, which ctest shows as
#   skipped;
# - under CI=true every skip fails the test: there a part that is missing
#   is a fault of the machine, never a reason to pass.
# --unprivileged: started as root, the command runs as the unprivileged
# user nobody, so that file permissions bind it as they bind a user. Where
# nobody cannot reach the command (a build under a private home), it runs
# as root without the capabilities that override permissions instead.
# The command dies with this script, also when ctest kills it at a time-out.
set -u
unprivileged=no
if [ "${1:-}" = --unprivileged ]; then
  unprivileged=yes
  shift
fi
log=$(mktemp)
scratch=
cleanup() {
  rm -f "$log"
  [ -z "$scratch" ] || rm -rf "$scratch"
}
trap cleanup EXIT

as_user=()
# Without a runtime folder Qt makes /tmp/runtime-USER and leaves it: each
# test gets one of its own, removed with it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  scratch=$(mktemp -d)
  mkdir -m 700 "$scratch/runtime"
  export XDG_RUNTIME_DIR="$scratch/runtime"
fi
if [ $unprivileged = yes ] && [ "$(id -u)" -eq 0 ]; then
  nobody=(--reuid=nobody --regid="$(id -gn nobody)" --clear-groups)
  reachable=yes
  for part in "$@"; do
    if [ -e "$part" ] && ! setpriv "${nobody[@]}" test -r "$part" 2>/dev/null; then
      reachable=no
    fi
  done
  if [ $reachable = yes ]; then
    # A home and runtime folder of its own: root's are closed to it.
    [ -n "$scratch" ] || scratch=$(mktemp -d)
    mkdir -p -m 700 "$scratch/home" "$scratch/runtime"
    chown nobody "$scratch/home" "$scratch/runtime"
    chmod 755 "$scratch"
    export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
    as_user=("${nobody[@]}" --inh-caps=-all)
  else
    echo "runtest.sh: nobody cannot read the test's files: it runs as root without the" \
      "capabilities that override file permissions"
    as_user=(--bounding-set=-dac_override,-dac_read_search --inh-caps=-all)
  fi
fi

setpriv --pdeathsig KILL "${as_user[@]}" -- "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}

skips=$(grep -E '^SKIP +:' "$log")
if [ -n "$skips" ] && [ "${CI:-}" = true ]; then
  echo "runtest.sh: under CI=true a skipped test fails:"
  echo "$skips"
  exit 1
fi
if [ "$status" -eq 0 ] && grep -qE '^SKIP +: [A-Za-z0-9_]+::initTestCase\(\)' "$log"; then
  exit 77
fi
# A test that died of a signal ends this script by the same signal, so that
# ctest says which (a crash, an abort by a sanitizer).
if [ "$status" -gt 128 ] && [ "$status" -lt 160 ]; then
  cleanup
  trap - EXIT
  ulimit -c 0
  kill -s "$((status - 128))" $$
fi
exit "$status"
