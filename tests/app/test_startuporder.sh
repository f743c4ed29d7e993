#!/usr/bin/env bash
# The program is linked with the code start-up runs together:
#   test_startuporder.sh PROGRAM LINKER_SCRIPT
# The section of that code is there and holds main() and the main
# window's constructor, and the script still names functions the program
# has: when most of them are gone (renamed, removed), start-up runs from
# pages all over the program again, and the script wants writing anew
# (scripts/startup-order.sh).
set -euo pipefail
program=$1
script=$2

section=$(readelf -SW "$program" | awk '$2 == ".text.startup_order" { print $4, $6 }')
[ -n "$section" ] || { echo "FAIL: $program has no start-up section"; exit 1; }
read -r start size <<<"$section"
start=$((16#$start)) size=$((16#$size))

symbols=$(mktemp)
trap 'rm -f "$symbols"' EXIT
nm --defined-only "$program" | awk '{ print $1, $3 }' >"$symbols"

inside() {
  local address
  address=$(awk -v name="$1" '$2 == name { print $1; exit }' "$symbols")
  [ -n "$address" ] || return 1
  address=$((16#$address))
  [ "$address" -ge "$start" ] && [ "$address" -lt $((start + size)) ]
}
for name in main _ZN10MainWindowC2ERK8PlatformRK7QStringP7QWidget; do
  inside "$name" || { echo "FAIL: $name is not in the start-up section"; exit 1; }
done

# The names in the script, one for each function it places (a base-object
# constructor or destructor stands for its complete-object alias).
named=$(sed -nE 's/^ *\*\(\.text\.(startup\.|unlikely\.)?([^)]*)\)$/\2/p' "$script" |
  grep -vE '(C|D)1(E|I)' | sort -u)
total=$(wc -l <<<"$named")
found=$(awk 'NR == FNR { have[$2] = 1; next } ($0 in have)' "$symbols" - <<<"$named" | wc -l)
echo "$found of $total functions the start-up order names are in the program"
if [ $((found * 100)) -lt $((total * 80)) ]; then
  echo "FAIL: the start-up order is out of date: run scripts/startup-order.sh"
  exit 1
fi
