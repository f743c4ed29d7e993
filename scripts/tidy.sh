#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: the bugprone checks, findings are errors)
# over every source file of src/, with the compile commands of a build
# folder (default: the sanitizer build, which uses clang).
#   scripts/tidy.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build-asan}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ -f "$build/compile_commands.json" ] || cmake --preset sanitize -B "$build" >/dev/null
log="$build/tidy.log"
if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$root/src/" >"$log" 2>&1; then
  grep -E "(warning|error): " "$log" | sort -u
  echo "clang-tidy found problems (whole output: $log)"
  exit 1
fi
echo "clang-tidy: no findings in src/"
