#!/usr/bin/env bash
# With no display, or one that cannot be opened, the game says so in one line and plays in
# the terminal, reading piped commands.
set -euo pipefail
game=$1
# The game reads its screens in English whatever this machine's language.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for display in unset ":no-such-display"; do
  if [ "$display" = unset ]; then
    out=$(printf 'help\nquit\n' | env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$game" --data-dir "$work" 2>/dev/null)
  else
    out=$(printf 'help\nquit\n' | env -u WAYLAND_DISPLAY DISPLAY="$display" timeout 20 "$game" --data-dir "$work" 2>/dev/null)
  fi
  first=$(printf '%s\n' "$out" | head -1)
  case "$first" in
    "No window ("*"): playing in this terminal.") ;;
    *) echo "display $display: first line was: $first"; exit 1 ;;
  esac
  printf '%s\n' "$out" | grep -q 'Commands: ' || { echo "display $display: help did not answer"; exit 1; }
  printf '%s\n' "$out" | grep -q 'Semailles' || { echo "display $display: no start screen"; exit 1; }
done
echo "no display: the game played in the terminal"
