#!/usr/bin/env bash
# Opens the game's window on a private virtual X server and clicks it with real X events, the
# window made taller than 16:9 so that the picture sits between bars: a click in a bar and one
# on the background change nothing; a click on the controls screen's music button switches
# the music off, which the game stores; closing the game (SIGTERM, as a session ending does)
# ends it cleanly.
set -euo pipefail
game=$1
source "$(dirname "$0")/private_xvfb.sh"

alive() { kill -0 "$game_pid" 2>/dev/null; }
# The game holds its settings file locked while it runs: read it once the game has ended.
stored() {
  sqlite3 "$work/data/settings.sqlite3" "SELECT CAST(value AS TEXT) FROM settings WHERE key = CAST('isMuteAll' AS BLOB)"
}

# Opens the controls screen in a window of 1280 x 1000: the picture keeps 1280 x 720, with
# 140 pixels of bar above and below.
open_game() {
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --scene DemoInterface >"$work/game.out" 2>&1 &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Semailles$' | head -1)
  [ -n "$window" ] || { echo "no window"; cat "$work/game.out"; exit 1; }
  xdotool windowsize --sync "$window" 1280 1000
  sleep 0.5
}
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.5
  alive || { echo "the game ended on a click at $1, $2"; cat "$work/game.out"; exit 1; }
}
# Ends the game as a session ending does, and expects a clean exit.
close_game() {
  kill -TERM "$game_pid"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || { echo "the game ended with status $status"; cat "$work/game.out"; exit 1; }
}

open_game
click 860 60           # the bar above the music button
click 100 300          # the background
close_game
[ -z "$(stored)" ] || { echo "a click off the controls changed the settings"; exit 1; }

open_game
click 860 760          # the music button: (860, 620) on the picture
close_game
[ "$(stored)" = true ] || { echo "the music button did not switch the music off (isMuteAll: '$(stored)')"; exit 1; }
echo "window clicked: the music button switched the music off and it was stored"
