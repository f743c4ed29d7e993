#!/usr/bin/env bash
# `make run` builds only what it runs: every program of the build that
# scripts/run.sh starts must be among the Makefile's RUN_TARGETS, or a
# fresh clone's `make run` finds it missing.
#   bash test_run_targets.sh SOURCE_DIR
set -euo pipefail
root=$1
targets=" $(sed -n 's/^RUN_TARGETS = //p' "$root/Makefile") "
status=0
for program in $(grep -oE '\$build/(src|tools)/[A-Za-z0-9_/.-]*' "$root/scripts/run.sh" | sed 's|.*/||' | sort -u); do
  case "$targets" in
    *" $program "*) ;;
    *) echo "scripts/run.sh starts $program, which make run does not build"; status=1 ;;
  esac
done
[ $status -eq 0 ] && echo "every program make run starts is built by it"
exit $status
