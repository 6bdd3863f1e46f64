#!/usr/bin/env bash
# Two game windows on one private virtual X server play an online match against each other to its end,
# with real mouse clicks only, through the real backend and room service on loopback. Each player's
# account is made beforehand by a script; each window then goes from the main menu through the hub and
# the mode menu to the random search (Rouge first, so Rouge plays red), switches fast play on by a double
# click, and on each of its turns clicks a hole of its own side
# holding at least two seeds, where its --trace file says it shows (the blue player's picture is turned:
# its own holes are at the bottom), until both replay panels show. The boards must
# agree, and one player have won and the other lost.
set -euo pipefail
export LC_ALL=C.UTF-8
game=$1 backend_bin=$2 rooms_bin=$3 zones_file=$4
here=$(dirname "$0")
source "$here/private_xvfb.sh"
source "$here/online_services.sh"
deadline=$((SECONDS + 400))
fail() {
  echo "$1"
  for p in Rouge Bleu; do
    echo "--- $p's trace:"; grep -v '^button' "$work/$p.trace" 2>/dev/null | tail -4
    echo "--- $p:"; tail -8 "$work/$p.out" 2>/dev/null
  done
  exit 1
}

source "$here/online_windows.sh"

both_in_a_match

declare -A fast=([Rouge]=0 [Bleu]=0) seen=([Rouge]="" [Bleu]="") clicked=([Rouge]=0 [Bleu]=0)
moves=0
while :; do
  [ $SECONDS -lt $deadline ] || fail "the match did not end in time ($moves moves played)"
  r=$(last_match Rouge) b=$(last_match Bleu)
  [ "$(field over "$r")" = 1 ] && [ "$(field over "$b")" = 1 ] && break
  played=0
  for p in Rouge Bleu; do
    alive "$p" || fail "$p's game ended during the match"
    state=$(last_match "$p")
    # A click the game did not take (the state it answered is the same three seconds on) is made again.
    [ "$(field ready "$state")" = 1 ] || continue
    [ "$state" != "${seen[$p]}" ] || [ $((SECONDS - clicked[$p])) -ge 3 ] || continue
    if [ "${fast[$p]}" = 0 ]; then
      # Between the two sides' front rows: no hole there, so the double click only switches fast play on.
      click_canvas "$p" 640 360 --repeat 2 --delay 80
      fast[$p]=1
    fi
    # The first hole of the player's own side with at least two seeds, by its touch target.
    if [ "$p" = Rouge ]; then side=humain prefix=TrouH; else side=bot prefix=TrouIA; fi
    IFS=, read -r -a counts <<<"$(field $side "$state")"
    hole=""
    for i in "${!counts[@]}"; do
      if [ "${counts[$i]}" -ge 2 ]; then hole="$prefix$((i / 8))$((i % 8))V"; break; fi
    done
    [ -n "$hole" ] || fail "$p is to play but has no hole with two seeds: $state"
    read -r hx hy < <(button_at "$p" "$hole")
    [ -n "$hx" ] || fail "$p: no touch target $hole"
    [ "$hy" -gt 360 ] || fail "$p: its own hole $hole shows at the top ($hx $hy)"
    click_canvas "$p" "$hx" "$hy"
    seen[$p]=$state clicked[$p]=$SECONDS
    moves=$((moves + 1)) played=1
  done
  [ $played = 1 ] || sleep 0.2
done
r=$(last_match Rouge) b=$(last_match Bleu)
[ "$(field humain "$r")" = "$(field humain "$b")" ] && [ "$(field bot "$r")" = "$(field bot "$b")" ] ||
  fail "the boards differ at the end: $r / $b"
for p in Rouge Bleu; do
  kill -TERM "${pid[$p]}"
  status=0
  wait "${pid[$p]}" || status=$?
  [ "$status" -eq 0 ] || fail "$p's game ended with status $status"
done
pid=()
# The room that refereed the match booked it on the backend: one win and one defeat.
results=$(booked_records 1 | tr '\n' ' ')
[[ "$results" =~ ^(Bleu:1:0\ Rouge:0:1|Bleu:0:1\ Rouge:1:0)\ $ ]] || fail "not one win and one defeat: $results"
echo "an online match played in two windows with the mouse: $moves moves, $r"
