#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer, halting at the first error, and runs it.
set -euo pipefail
build=${1:-build-asan}
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRAVIMOR_SANITIZE=ON \
  -DDRAVIMOR_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
# Leaks inside the system's font and display libraries are not ours.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd "$build" && ctest --output-on-failure -j "$(nproc)"
