#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it.
# clang-format is the one Debian installs (scripts/install-deps.sh), so
# every machine formats alike.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r file; do
  if ! clang-format --style=file "$file" | cmp -s - "$file"; then
    echo "not formatted: $file (clang-format -i $file)"
    status=1
  fi
done < <(git ls-files '*.cpp' '*.h')
[ $status -eq 0 ] && echo "every C++ file formatted as .clang-format says"
exit $status
