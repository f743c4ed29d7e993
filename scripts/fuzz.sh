#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   scripts/fuzz.sh SECONDS [BUILD_DIR]
# Seeds come from fuzz/corpus/<target>; what a run learns is kept in
# BUILD_DIR/corpus/<target>; a crashing input lands in BUILD_DIR/crashes.
set -euo pipefail
seconds=${1:-600}
build=${2:-build-fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDRAVIMOR_FUZZ=ON -DDRAVIMOR_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

mkdir -p "$build/crashes"
status=0
for target in $(find "$build/fuzz" -maxdepth 1 -type f -name "fuzz_*" -perm -u+x | sort); do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work="$build/corpus/$name"
  mkdir -p "$work"
  echo "== $name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
      "$work" "$root/fuzz/corpus/$name" 2>"$build/$name.log"; then
    status=1
    echo "$name found a failing input:"; tail -30 "$build/$name.log"
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|cov:' "$build/$name.log" | tail -4
done
exit $status
