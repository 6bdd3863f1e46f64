#!/usr/bin/env bash
# Plays a whole match against the computer in the game's window on a private virtual X server,
# with real mouse events only: through the main menu, the hub and the mode menu to the match,
# then on each turn a click on a hole of the bottom side holding at least two seeds, until the
# replay panel shows; its "no" goes back to the hub. Fast play is bought beforehand and switched on by a double click on
# the board, so the match takes about two minutes. The game's --trace file says where the buttons are and when a hole may be
# touched; the window is taller than 16:9, so clicks go through the letterbox.
set -euo pipefail
# The game reads its screens in English whatever this machine's language.
export LC_ALL=C.UTF-8
game=$1
source "$(dirname "$0")/private_xvfb.sh"
deadline=$((SECONDS + 400))
fail() { echo "$1"; echo "--- trace:"; grep -v '^button' "$work/trace" | tail -5; echo "--- game:"; tail -20 "$work/game.out"; exit 1; }

# A player who has launched the game before, seen the hub's introduction and its tips, and
# bought fast play.
mkdir -p "$work/data"
printf '%s\n' 'set tempsAcceleration text true' 'set hommage text done' 'set IsPersonnageBrief text ok' \
  'set astuceFlottanBloque int 0' quit | timeout 20 "$game" --script - --data-dir "$work/data" >/dev/null

: >"$work/trace"
SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --trace "$work/trace" >"$work/game.out" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Semailles$' | head -1)
[ -n "$window" ] || fail "no window"
win_w=1280 win_h=1000
xdotool windowsize --sync "$window" "$win_w" "$win_h"

alive() { kill -0 "$game_pid" 2>/dev/null; }
# Canvas (1280 x 720) to window coordinates: scaled to fit and centred between bars.
to_window() {
  awk -v x="$1" -v y="$2" -v w="$win_w" -v h="$win_h" 'BEGIN {
    s = w / 1280; if (h / 720 < s) s = h / 720
    printf "%d %d\n", (w - 1280 * s) / 2 + x * s, (h - 720 * s) / 2 + y * s }'
}
click_canvas() {
  read -r wx wy < <(to_window "$1" "$2")
  xdotool mousemove --window "$window" "$wx" "$wy" click "${@:3}" 1
}
button_at() { awk -v n="$1" '$1 == "button" && $2 == n { print $3, $4 }' "$work/trace" | tail -1; }
last_match() { grep '^match ' "$work/trace" | tail -1 || true; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }

# Clicks a button (by the trace's positions) until the screen named shows.
click_until_screen() {
  local name=$1 screen=$2 bx by
  until grep -q "^screen $screen\$" "$work/trace"; do
    [ $SECONDS -lt $deadline ] || fail "$name did not open $screen"
    alive || fail "the game ended"
    read -r bx by < <(button_at "$name")
    [ -n "$bx" ] && click_canvas "$bx" "$by"
    sleep 1
  done
}
click_button() {
  local bx by
  read -r bx by < <(button_at "$1")
  [ -n "$bx" ] || fail "no button $1"
  click_canvas "$bx" "$by"; sleep 0.5
}
until grep -q '^screen Main Menu$' "$work/trace"; do
  [ $SECONDS -lt $deadline ] || fail "the main menu never showed"; sleep 0.2
done
sleep 1
click_until_screen BtnStart Map
sleep 1
click_until_screen BtnClassique Niveau
sleep 1
click_button BtnOffline
click_button BtnUnJoueur
click_button BtnPlanBase
click_until_screen BtnNdiri Jeu

fast=0
moves=0
while :; do
  [ $SECONDS -lt $deadline ] || fail "the match did not end in time ($moves moves played)"
  alive || fail "the game ended during the match"
  state=$(last_match)
  [ "$(field over "$state")" = 1 ] && break
  if [ "$(field ready "$state")" != 1 ]; then sleep 0.2; continue; fi
  if [ $fast = 0 ]; then
    # Between the two sides' front rows: no hole there, so the double click only switches fast play on.
    click_canvas 640 360 --repeat 2 --delay 80
    fast=1
  fi
  # The first hole of the bottom side with at least two seeds, by its touch target.
  IFS=, read -r -a counts <<<"$(field humain "$state")"
  hole=""
  for i in "${!counts[@]}"; do
    if [ "${counts[$i]}" -ge 2 ]; then hole="TrouH$((i / 8))$((i % 8))V"; break; fi
  done
  [ -n "$hole" ] || fail "ready to play but no hole with two seeds: $state"
  read -r hx hy < <(button_at "$hole")
  click_canvas "$hx" "$hy"
  moves=$((moves + 1))
  # Wait for the game to take the move (or to refuse it and offer the turn again).
  until [ "$(last_match)" != "$state" ]; do
    [ $SECONDS -lt $deadline ] || fail "the click on $hole changed nothing"; sleep 0.1
  done
done
# The replay panel's "no" goes back to the hub.
read -r nx ny < <(button_at BoutonNonRejouer)
[ -n "$nx" ] || fail "no replay panel button"
result=$(last_match)
until [ "$(grep -c '^screen Map' "$work/trace")" -ge 2 ]; do
  [ $SECONDS -lt $deadline ] || fail "the replay panel's no did not go back to the hub"
  click_canvas "$nx" "$ny"; sleep 1
done
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "a whole match played in the window with the mouse: $moves moves, $result"
