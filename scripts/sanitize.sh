#!/usr/bin/env bash
# Builds the whole test suite and the fuzzers with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer (halting at the first error), and runs the
# suite. Tests that drive a real game client (label "realclient") run in
# the normal pass only.
set -euo pipefail
build=${1:-build-asan}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset sanitize -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"
# Leaks inside the system's font and display libraries are not ours.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd "$build" && ctest --output-on-failure --no-tests=error -LE realclient -j "$(nproc)"
