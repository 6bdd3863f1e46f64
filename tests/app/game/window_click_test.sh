#!/usr/bin/env bash
# Opens the game's window on a private virtual X server and clicks it with real X events:
# a click on the background and one in the bars leave the game running, a click on the
# start screen's quit button (with the window made taller, so the picture sits between bars)
# ends it cleanly.
set -euo pipefail
game=$1
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display"

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" >"$work/game.out" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Semailles$' | head -1)
[ -n "$window" ] || { echo "no window"; cat "$work/game.out"; exit 1; }

alive() { kill -0 "$game_pid" 2>/dev/null; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }

click 100 100          # the background: nothing to press
alive || { echo "a click on the background ended the game"; exit 1; }

xdotool windowsize --sync "$window" 1280 1000
sleep 0.5
click 640 60           # the bar above the picture
alive || { echo "a click in the bars ended the game"; exit 1; }

click 770 670          # the quit button: (770, 530) on the canvas, 140 pixels of bar above
for _ in $(seq 50); do alive || break; sleep 0.1; done
if alive; then echo "the quit button did not end the game"; cat "$work/game.out"; exit 1; fi
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; cat "$work/game.out"; exit 1; }
echo "window clicked: the quit button ended the game"
