#!/usr/bin/env bash
# Plays a whole match against the computer in the terminal front end inside a private tmux
# server, reading the screen as a player would: through the main menu, the hub and the mode
# menu by the buttons' numbers, then on each "Your move" a hole of the bottom side holding at
# least two seeds, read off the printed board, until the replay panel asks "Play again?"; its
# "No" goes back to the hub. Fast play is bought
# beforehand and switched on with the "double" command, so the match takes about two minutes.
set -euo pipefail
# The game reads its screens in English whatever this machine's language.
export LC_ALL=C.UTF-8
game=$1
work=$(mktemp -d)
server="semailles-test-$$"
tm() { tmux -L "$server" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
deadline=$((SECONDS + 360))

# A player who has launched the game before, seen the hub's introduction and its tips, and
# bought fast play.
mkdir -p "$work/data"
printf '%s\n' 'set tempsAcceleration text true' 'set hommage text done' 'set IsPersonnageBrief text ok' \
  'set astuceFlottanBloque int 0' quit | timeout 20 "$game" --script - --data-dir "$work/data" >/dev/null

# A tall pane, so that one whole screen is always on it; the pane stays once the game ends.
tm -f /dev/null new-session -d -s match -x 120 -y 60 \
  "SDL_AUDIODRIVER=dummy '$game' --text --data-dir '$work/data' 2>'$work/stderr'; echo GAME-ENDED; sleep 600"
pane() { tm capture-pane -p -t match; }
# The last whole screen printed: the lines before its prompt ("> ", where typed commands echo),
# after the prompt before it. One still being printed has no prompt yet and is not read.
last_screen() {
  pane | awk '/^>/ { if (n) screen = lines; lines = ""; n = 0; next } /^$/ { next } { lines = lines $0 "\n"; n++ }
              END { printf "%s", screen }'
}
# Greps read whole captures: with pipefail, "pane | grep -q" fails when grep stops reading early.
fail() { echo "$1"; echo "--- screen:"; pane | tail -30; echo "--- stderr:"; cat "$work/stderr"; exit 1; }
wait_for() {
  until grep -q -- "$1" <<<"$(last_screen)"; do
    [ $SECONDS -lt $deadline ] || fail "waited in vain for: $1"
    grep -q GAME-ENDED <<<"$(pane)" && fail "the game ended while waiting for: $1"
    sleep 0.2
  done
}
button_number() {
  local numbers
  numbers=$(last_screen | sed -n "s/^  \[\([0-9]*\)\] $1\( (off)\)\?\$/\1/p")
  echo "${numbers%%$'\n'*}"
}
send() { tm send-keys -t match -l "$1"; tm send-keys -t match Enter; }

# Chooses the button captioned $1 once it shows.
choose() {
  wait_for "\\] $1\$"
  send "$(button_number "$1")"
}
choose Play
choose Classic
choose Offline
choose '1 player'
choose Standard
choose 'Ndiri na mo'

moves=0
fast=0
while :; do
  [ $SECONDS -lt $deadline ] || fail "the match did not end in time ($moves moves played)"
  screen=$(last_screen)
  if grep -q 'Play again?' <<<"$screen"; then break; fi
  if ! grep -q '^Your move' <<<"$screen"; then sleep 0.2; continue; fi
  hole=$(awk '/^  H  row [01] / {
      row = $3; line = $0; gsub(/[][]/, " ", line); split(line, f, " ")
      for (c = 0; c < 8; c++) if (f[4 + c] + 0 >= 2) { print "h " row " " c; exit }
    }' <<<"$screen")
  [ -n "$hole" ] || fail "my move but no hole with two seeds"
  if [ $fast = 0 ]; then send double; fast=1; fi
  send "$hole"
  moves=$((moves + 1))
  # The move is taken once a screen no longer asks for it (the pane's echo of the command
  # changes the screen before that); a refused hole is chosen again from the board shown then.
  while now=$(last_screen) && grep -q '^Your move' <<<"$now"; do
    if grep -q 'cannot be played' <<<"$now"; then
      while grep -q 'cannot be played' <<<"$(last_screen)"; do
        [ $SECONDS -lt $deadline ] || fail "the refusal notice stayed"; sleep 0.2
      done
      break
    fi
    [ $SECONDS -lt $deadline ] || fail "'$hole' changed nothing"; sleep 0.2
  done
done
result=$(grep -m1 -E 'You win|You lose' <<<"$(last_screen)" || true)
[ -n "$result" ] || fail "the replay panel gives no result"
no=$(button_number No)
[ -n "$no" ] || fail "the replay panel has no No button"
send "$no"
wait_for '\] Classic$'
if grep -q 'ALSA lib' "$work/stderr"; then fail "the sound library wrote to the terminal"; fi
echo "a whole match played in tmux: $moves moves, $result"
