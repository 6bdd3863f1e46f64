#!/usr/bin/env bash
# Opens the shop in the game's window on a private virtual X server and turns its carousel with a
# real mouse drag: a quick drag to the left brings the next card ("Play with a friend") in front,
# touching it opens its purchase panel, and "Unlock" buys it, which the game stores.
set -euo pipefail
export LC_ALL=C.UTF-8
game=$1
source "$(dirname "$0")/private_xvfb.sh"

stored() {
  sqlite3 "$work/data/settings.sqlite3" "SELECT CAST(value AS TEXT) FROM settings WHERE key = CAST('$1' AS BLOB)"
}

mkdir -p "$work/data"
printf '%s\n' 'set hommage text done' 'set animerDoigtMagasin text ok' 'set nbGold int 1000' quit |
  timeout 20 "$game" --script - --data-dir "$work/data" >/dev/null

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --scene Magasin >"$work/game.out" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Semailles$' | head -1)
[ -n "$window" ] || { echo "no window"; cat "$work/game.out"; exit 1; }
xdotool windowsize --sync "$window" 1280 720
sleep 1

# A quick drag of 200 pixels to the left, below the cards.
xdotool mousemove --window "$window" 740 590 mousedown 1 mousemove --window "$window" 640 590 \
  mousemove --window "$window" 540 590 mouseup 1
sleep 2.5                                            # the cards settle
xdotool mousemove --window "$window" 640 320 click 1 # the card in front
sleep 0.5
xdotool mousemove --window "$window" 480 500 click 1 # the purchase panel's "Unlock"
sleep 0.5

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; cat "$work/game.out"; exit 1; }
[ "$(stored JepeuxJouerAvecUnAmi)" = true ] || { echo "the swipe and the purchase were not stored"; exit 1; }
[ "$(stored nbGold)" = 600 ] || { echo "gold after the purchase: '$(stored nbGold)'"; exit 1; }
echo "window swiped: the next card came in front and was bought"
