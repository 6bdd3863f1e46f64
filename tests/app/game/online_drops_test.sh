#!/usr/bin/env bash
# A dropped connection in an online match, in two `semailles --script` processes against the real backend
# and room service on loopback. In each case the red player, alone in its room first, cuts its network AT
# seconds after its match screen opened and gives it back FOR seconds later: within the room's grace the
# match goes on and ends normally on both (one win, one defeat, the same board), past it the blue player
# is told its opponent left and the red one that its connection was lost. The three cases run at once, on
# three layouts and variants so that their random searches never meet.
#
# The games' time is paced at 10 times real time, and the room service keeps a seat 6 s of real time: the
# 60 s of the games' time that the game counts on. Its grace is on its own clock, so a 55 s absence leaves
# half a second of real time to spare and a 70 s one a whole second.
set -euo pipefail
export LC_ALL=C.UTF-8
game=$1 backend_bin=$2 rooms_bin=$3 zones_file=$4
here=$(dirname "$0")
work=$(mktemp -d)
pace=10
rooms_options=(--rejoin-seconds 6)
source "$here/online_services.sh"

everyone=()
fail() { fail_with_players "$1" "${everyone[@]}"; }
# Runs script file $2 as player $1 with seed $3 in the background, its output appended to the player's.
start() {
  timeout 300 "$game" --script "$2" --rooms "$rooms_url" --pace $pace --data-dir "$work/$1" --seed "$3" \
    >>"$work/$1.out" 2>>"$work/$1.err" &
  pids+=($!)
}
account() {
  sed "s/NAME/$1/" "$here/online/make_account.script" >"$work/$1.account.script"
  start "$1" "$work/$1.account.script" "$2"
}
# The match scripts of case $1: red on layout $2 in variant $3 cuts at $4 for $5 seconds; $6 is "on" when
# it comes back in time.
scripts() {
  local n=$1 plan=$2 variant=$3 at=$4 away=$5 outcome=$6
  for p in Rouge$n Bleu$n; do
    sed "s/NAME/$p/; s/PLAN/$plan/; s/VARIANT/$variant/" "$here/online/seek_random.script" >"$work/$p.script"
  done
  cat >>"$work/Rouge$n.script" <<END
wait $at
match
cut
until text TextRechercheJoueur Reconnecting you… within 5
wait $away
restore
END
  echo "until text TextRechercheJoueur Your opponent's connection dropped. Waiting for them, seconds left: 6 within 600" \
    >>"$work/Bleu$n.script"
  if [ "$outcome" = on ]; then
    for p in Rouge$n Bleu$n; do
      printf '%s\n' "until shown BoutonOuiRejouer within 1200" match "setting nombreVictoire" \
        "setting nombreDefaite" quit >>"$work/$p.script"
    done
  else
    printf '%s\n' "until text TextPopUpInfo Connection lost. Back to the map. within 30" quit >>"$work/Rouge$n.script"
    printf '%s\n' "until text TextPopUpInfo Your opponent has left the match. within 120" quit >>"$work/Bleu$n.script"
  fi
}

cases=("1 BtnPlanBase BtnAvion 60 55 on" "2 BtnPlan118 BtnNdiri 100 30 on" "3 BtnPlan28 BtnAvion 130 70 left")
for c in "${cases[@]}"; do
  read -r n _ <<<"$c"
  everyone+=(Rouge$n Bleu$n)
  account Rouge$n $((10 * n))
  account Bleu$n $((10 * n + 1))
done
for pid in "${pids[@]}"; do wait "$pid" || fail "an account could not be made"; done
pids=()
declare -A red blue
for c in "${cases[@]}"; do
  read -r n _ <<<"$c"
  # shellcheck disable=SC2086
  scripts $c
  start Rouge$n "$work/Rouge$n.script" $((10 * n))
  red[$n]=${pids[-1]}
done
for c in "${cases[@]}"; do
  read -r n _ <<<"$c"
  for _ in $(seq 300); do grep -q '^until screen Jeu: shown' "$work/Rouge$n.out" && break; sleep 0.05; done
  grep -q '^until screen Jeu: shown' "$work/Rouge$n.out" || fail "Rouge$n never reached the match scene"
  start Bleu$n "$work/Bleu$n.script" $((10 * n + 1))
  blue[$n]=${pids[-1]}
done

# The Nth line starting with $2 in player $1's output.
nth() { grep "^$2" "$work/$1.out" | sed -n "${3}p"; }
for c in "${cases[@]}"; do
  read -r n _ _ at away outcome <<<"$c"
  what="case $n (cut at $at s for $away s)"
  status=0
  wait "${red[$n]}" || status=$?
  [ $status -eq 0 ] || fail "$what: Rouge$n's script failed ($status)"
  wait "${blue[$n]}" || status=$?
  [ $status -eq 0 ] || fail "$what: Bleu$n's script failed ($status)"
  # The match was under way when the network went.
  nth Rouge$n 'match ' 1 | grep -q '^match turn=\(humain\|bot\) ' || fail "$what: no match under way at the cut"
  if [ "$outcome" = on ]; then
    # The same end on both boards: neither was given the computer instead of the other.
    board() { nth "$1" 'match ' "$2" | sed 's/ ready=[01]//'; }
    [ "$(board Rouge$n 2)" = "$(board Bleu$n 1)" ] || fail "$what: the boards differ at the end"
    grep -q ' over=1 ' <<<"$(board Rouge$n 2)" || fail "$what: the match is not over"
    wins=$(( $(nth Rouge$n nombreVictoire 1 | cut -d' ' -f3) + $(nth Bleu$n nombreVictoire 1 | cut -d' ' -f3) ))
    losses=$(( $(nth Rouge$n nombreDefaite 1 | cut -d' ' -f3) + $(nth Bleu$n nombreDefaite 1 | cut -d' ' -f3) ))
    [ $wins -eq 1 ] && [ $losses -eq 1 ] || fail "$what: $wins wins and $losses defeats in all"
  fi
done
echo "three drops: back within the grace the match went on, past it both were told"
