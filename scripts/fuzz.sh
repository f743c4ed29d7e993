#!/usr/bin/env bash
# Runs every libFuzzer target of the sanitizer build for a while, two at a
# time (builds them first when needed).
#   scripts/fuzz.sh SECONDS [--keep] [BUILD_DIR]
# Each target starts from its corpus kept in the repository,
# fuzz/corpus/<target>; what a run learns is kept in BUILD_DIR/corpus/<target>,
# and with --keep the inputs among it that reach new code are merged back
# into fuzz/corpus/<target>, so the next short run starts from there. A
# crashing input lands in BUILD_DIR/crashes.
# Every target reads bytes with a pure parser, so LeakSanitizer is on: an
# input that leaks is a failing input.
set -euo pipefail
seconds=${1:-600}
shift || true
keep=no
if [ "${1:-}" = --keep ]; then
  keep=yes
  shift
fi
build=${1:-build-asan}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cmake --preset sanitize -B "$build" >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

mkdir -p "$build/crashes"
export ASAN_OPTIONS=detect_leaks=1
run_one() {
  local target=$1 name work
  name=$(basename "$target")
  work="$build/corpus/$name"
  mkdir -p "$work" "fuzz/corpus/$name"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -detect_leaks=1 \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
      "$work" "fuzz/corpus/$name" 2>"$build/$name.log"; then
    echo "== $name found a failing input:"; tail -30 "$build/$name.log"
    return 1
  fi
  echo "== $name ran ${seconds}s"
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|cov:' "$build/$name.log" | tail -4
  if [ $keep = yes ]; then
    "$target" -merge=1 "fuzz/corpus/$name" "$work" >"$build/$name.merge.log" 2>&1
    echo "   fuzz/corpus/$name: $(find "fuzz/corpus/$name" -type f | wc -l) inputs"
  fi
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
