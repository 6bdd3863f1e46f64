#!/usr/bin/env bash
# Scripted play keeps what it stores in --data-dir: a first launch there makes the next one go
# straight to the main menu. And the same script, seed and folder print the same lines.
set -euo pipefail
game=$1
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first='until screen Main Menu within 20
press BtnStart
until screen Map
press BtnSkipTuto
setting nbGold'
for run in a b; do
  mkdir -p "$work/$run"
  printf '%s\n' "$first" | "$game" --script - --data-dir "$work/$run" --seed 5 >"$work/$run.out"
done
diff -u "$work/a.out" "$work/b.out" || { echo "the same script, seed and folder printed different lines"; exit 1; }
grep -qx 'nbGold = 250' "$work/a.out" || { echo "the first launch went wrong:"; cat "$work/a.out"; exit 1; }
second=$(printf '%s\n' 'setting hommage' 'until screen Main Menu within 1.6' 'setting IsPersonnageBrief' |
  "$game" --script - --data-dir "$work/a")
expected='hommage = done
until screen Main Menu: shown after 1.52 s
IsPersonnageBrief = ok'
[ "$second" = "$expected" ] || { echo "the second launch printed:"; echo "$second"; exit 1; }
echo "scripted play kept its settings in the data folder and printed the same lines twice"
