#!/usr/bin/env bash
# Whatever sound the machine has, starting the game prints none of the sound library's own
# lines: without a sound card the game starts silent, and says why only in its log.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -u SDL_AUDIODRIVER bash -c 'printf "quit\n" | timeout 20 "$1" --text --data-dir "$2" >/dev/null 2>"$2/stderr"' _ "$game" "$work"
if grep -q 'ALSA lib' "$work/stderr"; then
  echo "the sound library printed:"; cat "$work/stderr"; exit 1
fi
echo "started without the sound library's lines on stderr"
