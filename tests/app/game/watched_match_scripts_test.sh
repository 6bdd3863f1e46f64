#!/usr/bin/env bash
# Three `semailles --script` processes through the real backend and room service on loopback: two friends
# meet in the room the red one made for the blue one and let the hint play a whole match; a third, who has
# the red player among its friends,
# presses Watch on its friend screen once three moves have been played and follows the match to its end.
# The watcher must see the players' board after every move it watched, book nothing, and the players'
# match and booking must be those of the same two players, same seeds, without a watcher.
set -euo pipefail
export LC_ALL=C.UTF-8
game=$1 backend_bin=$2 rooms_bin=$3 zones_file=$4
here=$(dirname "$0")
work=$(mktemp -d)
source "$here/online_services.sh"

fail() { fail_with_players "$1" Rouge Bleu Regard; }
# run NAME SCRIPT SEED [FRIEND]: a script process in its own data folder, its moves traced.
run() {
  sed "s/NAME/$1/; s/FRIEND/${4:-}/" "$here/online/$2.script" >"$work/$1.script"
  timeout 400 "$game" --script "$work/$1.script" --rooms "$rooms_url" --data-dir "$work/$1" --seed "$3" \
    --trace "$work/$1.trace" >"$work/$1.out" 2>"$work/$1.err" &
  pids+=($!)
}
wait_for() { # file pattern tenths what
  for _ in $(seq "$3"); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  fail "$4"
}
# The board after each move: the trace's match lines at each change of the side to move, without whose
# touch it is and the frame.
moves() { grep '^match ' "$1" | sed 's/ ready=[01]//; s/ frame=.*//' | awk '$2 != last { print; last = $2 }'; }
# played RED BLUE: BLUE waits on its friend screen for RED's game, which RED makes once BLUE's account exists.
played() {
  run "$2" friend_guest 4
  wait_for "$work/$2.out" '^until screen ListeAmis: shown' 300 "$2 never reached the friend screen"
  run "$1" friend_host 3 "$2"
}
finished() { # pid name
  local status=0
  wait "$1" || status=$?
  [ $status -eq 0 ] || fail "$2's script failed ($status)"
}

# Without a watcher first, under other names.
played Rouge0 Bleu0
finished "${pids[0]}" Bleu0
finished "${pids[1]}" Rouge0

played Rouge Bleu
run Regard watcher_friend 5 Rouge
finished "${pids[4]}" "Regard (friend)"
# Three moves played: the first mover, then a change of side three times.
for _ in $(seq 600); do [ "$(moves "$work/Rouge.trace" | wc -l)" -ge 4 ] && break; sleep 0.1; done
[ "$(moves "$work/Rouge.trace" | wc -l)" -ge 4 ] || fail "the players never played three moves"
rm -f "$work/Regard.trace"
run Regard watcher 6 Rouge
finished "${pids[2]}" Bleu
finished "${pids[3]}" Rouge
finished "${pids[5]}" Regard

nth() { grep "^$2" "$work/$1.out" | sed -n "${3}p"; }
last_match() { nth "$1" 'match ' '$' | sed 's/ ready=[01]//'; }
[ "$(last_match Rouge)" = "$(last_match Bleu)" ] || fail "the players' boards differ at the end"
grep -q ' over=1 ' <<<"$(last_match Rouge)" || fail "the match is not over"
[ "$(last_match Regard)" = "$(last_match Rouge)" ] || fail "the watcher's last board is not the players'"
# Every board the watcher saw after a move, from the one it joined on, is one the players showed, in the
# same order. Each process's trace samples the sowing at frames of its own (the side to move changes as a
# move starts, its seeds fly after), so the watcher's boards are looked for among every board the players'
# trace holds rather than among their first boards of each turn.
grep '^match ' "$work/Rouge.trace" | sed 's/ ready=[01]//; s/ frame=.*//' | uniq >"$work/players.all"
moves "$work/Regard.trace" >"$work/watcher.moves"
joined=$(head -1 "$work/watcher.moves")
at=$(grep -nxF "$joined" "$work/players.all" | head -1 | cut -d: -f1)
[ -n "$at" ] || fail "the watcher joined on a board the players never had: $joined"
# The turns in a trace's lines (runs of one side to move); the moves played before the watcher came are
# the players' turns up to its first board, but the one it came in.
turns() { awk '{ if ($2 != last) n++; last = $2 } END { print n + 0 }'; }
before=$(( $(head -n "$at" "$work/players.all" | turns) - 1 ))
[ "$before" -ge 3 ] || fail "the watcher joined before the third move (after $before)"
awk 'NR == FNR { all[++n] = $0; next } { while (++i <= n && all[i] != $0) {} if (i > n) { print; exit 1 } }' \
  "$work/players.all" "$work/watcher.moves" >"$work/moves.missing" ||
  fail "a board the watcher saw is not among the players', in order: $(cat "$work/moves.missing")"
seen=$(wc -l <"$work/watcher.moves") played=$(tail -n +"$at" "$work/players.all" | turns)
[ "$seen" -eq "$played" ] || fail "the watcher saw $seen turns, the players played $played since it came"
# The players' match and booking are those of the match without a watcher.
[ "$(last_match Rouge)" = "$(last_match Rouge0)" ] || fail "the match with a watcher differs from the one without"
# The room service books both matches on the backend, the watched one as the other.
records=$(booked_records 2)
record() { grep "^$1:" <<<"$records" | cut -d: -f2- || true; }
for p in Rouge Bleu; do
  [ -n "$(record $p)" ] && [ "$(record $p)" = "$(record ${p}0)" ] ||
    fail "$p's booked record '$(record $p)' differs from '$(record ${p}0)' without a watcher"
done
[ -z "$(record Regard)" ] || fail "the watcher was booked: $(record Regard)"
# The players saw one watcher; the watcher saw both names, and is in no room once back.
grep -q '^room .*: Rouge Bleu (1 watching)$' "$work/Rouge.out" || fail "Rouge did not see the watcher: $(nth Rouge 'room ' 1)"
[ "$(nth Regard 'room ' 1 | sed 's/^room [^:]*: //')" = "watching Rouge Bleu (1 watching)" ] ||
  fail "the watcher's room: $(nth Regard 'room ' 1)"
[ "$(nth Regard 'room' 3)" = "room: none" ] || fail "the watcher still watches after Back: $(nth Regard 'room' 3)"
echo "a watcher joined after move $before and saw $(wc -l <"$work/watcher.moves") of the players' boards, in order, to the end"
