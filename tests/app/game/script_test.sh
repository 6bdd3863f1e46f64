#!/usr/bin/env bash
# Plays a script with `semailles --script` and compares what it printed, and its exit status,
# with the expected file beside it (SCRIPT without .script, plus .expected). With --update,
# writes the expected file instead.
set -euo pipefail
game=$1 script=$2
expected=${script%.script}.expected
# The game reads its screens in English whatever this machine's language.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
(cd "$work" && "$game" --script "$script" --seed 7 >"$work/out" 2>"$work/err") || status=$?
echo "exit status $status" >>"$work/out"
if [ "${3:-}" = --update ]; then cp "$work/out" "$expected"; exit 0; fi
if ! diff -u "$expected" "$work/out"; then
  echo "--- stderr:"; cat "$work/err"; exit 1
fi
echo "$(basename "$script"): as expected"
