#!/usr/bin/env bash
# Runs every libFuzzer target of the sanitizer build for a while, two at a
# time (builds them first when needed).
#   scripts/fuzz.sh SECONDS [BUILD_DIR]
# Seeds come from fuzz/corpus/<target>; what a run learns is kept in
# BUILD_DIR/corpus/<target>; a crashing input lands in BUILD_DIR/crashes.
set -euo pipefail
seconds=${1:-600}
build=${2:-build-asan}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cmake --preset sanitize -B "$build" >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

mkdir -p "$build/crashes"
run_one() {
  local target=$1 name work
  name=$(basename "$target")
  work="$build/corpus/$name"
  mkdir -p "$work"
  if ! ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
      "$work" "fuzz/corpus/$name" 2>"$build/$name.log"; then
    echo "== $name found a failing input:"; tail -30 "$build/$name.log"
    return 1
  fi
  echo "== $name ran ${seconds}s"
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|cov:' "$build/$name.log" | tail -4
}

targets=$(find "$build/fuzz" -maxdepth 1 -type f -name "fuzz_*" -perm -u+x | sort)
[ -n "$targets" ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }
status=0
pids=()
for target in $targets; do
  run_one "$target" &
  pids+=($!)
  if [ ${#pids[@]} -ge 2 ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
