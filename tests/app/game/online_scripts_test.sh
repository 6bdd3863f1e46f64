#!/usr/bin/env bash
# Two `semailles --script` processes, each with its own data folder, play each other online through the
# real backend and room service on loopback: each makes its account, seeks a random opponent on the same
# layout and variant, lets the hint play its side of a whole match, asks for a rematch and plays it. Both
# boards must agree at each end, one player win and the other lose, and both meet again in the rematch
# room the service made. Rouge starts first, so Rouge makes the room and plays red.
set -euo pipefail
export LC_ALL=C.UTF-8
game=$1 backend_bin=$2 rooms_bin=$3 zones_file=$4
here=$(dirname "$0")
work=$(mktemp -d)
source "$here/online_services.sh"

fail() { fail_with_players "$1" Rouge Bleu; }
play() {
  sed "s/NAME/$1/" "$here/online/online_match.script" >"$work/$1.script"
  timeout 400 "$game" --script "$work/$1.script" --rooms "$rooms_url" --data-dir "$work/$1" --seed "$2" \
    >"$work/$1.out" 2>"$work/$1.err" &
  pids+=($!)
}

play_rouge_then_bleu

# The Nth line starting with $2 in player $1's output.
nth() { grep "^$2" "$work/$1.out" | sed -n "${3}p"; }
# The boards, without whose touch it would be (each device says its own player's).
board() { nth "$1" 'match ' "$2" | sed 's/ ready=[01]//'; }
for n in 1 2; do
  [ -n "$(board Rouge $n)" ] || fail "no end of match $n"
  [ "$(board Rouge $n)" = "$(board Bleu $n)" ] || fail "the boards differ at the end of match $n"
  grep -q ' over=1 ' <<<"$(board Rouge $n)" || fail "match $n is not over"
done
# The room that refereed them booked both matches on the backend, a win and a defeat each.
records=$(booked_records 2)
wins=0 losses=0
while IFS=: read -r _ w d; do wins=$((wins + w)) losses=$((losses + d)); done <<<"$records"
[ $wins -eq 2 ] && [ $losses -eq 2 ] || fail "the backend booked, for two matches: $records"
[ "$(sqlite3 "$work/backend.sqlite" 'SELECT COUNT(*) FROM booked_matches')" = 2 ] || fail "not two matches booked"
[ "$(nth Rouge 'room ' 1)" = "$(nth Bleu 'room ' 1)" ] || fail "the players were not in one room"
[ "$(nth Rouge 'room ' 1 | cut -d: -f2)" = " Rouge Bleu" ] || fail "Rouge was not the room's first player"
# The rematch room is the one the room service made for the two of them, under a name of its own.
[ "$(nth Rouge 'room ' 2)" = "$(nth Bleu 'room ' 2)" ] || fail "the players were not in one rematch room"
for p in Rouge Bleu; do
  [ "$(nth $p 'room ' 2 | cut -d: -f2)" = " Rouge Bleu" ] || fail "$p's rematch room: $(nth $p 'room ' 2)"
  [ "$(nth $p 'room ' 2)" != "room Rouge: Rouge Bleu" ] || fail "$p's rematch room bears a name a client chose"
done
echo "two processes played a match and its rematch online"
