#!/usr/bin/env bash
# The window's CPU use under a private virtual X server, in percent of one core over SECONDS
# (default 10): "rest" with the match waiting for the player's move, "play" with the hint
# playing the bottom side so that seeds fly nearly all the time. Not a test: a measure.
#   bench/platform/sdl/window_cpu.sh build/app/game/semailles rest|play [SECONDS]
set -euo pipefail
export LC_ALL=C.UTF-8
game=$(realpath "$1") mode=$2 seconds=${3:-10}
source "$(dirname "$0")/../../../tests/app/game/private_xvfb.sh"
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# How often the main thread went to sleep and woke again.
wakes() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status"; }

mkdir -p "$work/data"
: >"$work/trace"
args=(--data-dir "$work/data" --trace "$work/trace" --scene Jeu)
[ "$mode" = play ] && args+=(--autoplay)
SDL_AUDIODRIVER=dummy "$game" "${args[@]}" >"$work/game.out" 2>&1 &
game_pid=$!
timeout 20 xdotool search --sync --name '^Semailles$' >/dev/null
if [ "$mode" = rest ]; then
  # When the computer starts, its first sowing (relays and all) can take half a minute.
  for _ in $(seq 1200); do grep -q 'ready=1' "$work/trace" && break; sleep 0.1; done
  grep -q 'ready=1' "$work/trace" || { echo "the player never got the move"; grep -v '^button' "$work/trace" | tail -3; exit 1; }
  sleep 5 # the first message and its animations settle
else
  sleep 6 # past the first seeds' flights and the first message
fi
before=$(cpu_ticks "$game_pid") woke=$(wakes "$game_pid")
sleep "$seconds"
after=$(cpu_ticks "$game_pid") woken=$(wakes "$game_pid")
awk -v t=$((after - before)) -v w=$((woken - woke)) -v hz="$ticks" -v s="$seconds" -v m="$mode" \
  'BEGIN { printf "%s: %.1f%% of a core over %d s, the main thread woken %.1f times a second\n", m, 100 * t / hz / s, s, w / s }'
[ "$mode" = rest ] && { tail -1 "$work/trace" | grep -q 'ready=1' || echo "(the match moved meanwhile)"; }
true
