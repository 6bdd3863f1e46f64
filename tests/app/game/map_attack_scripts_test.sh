#!/usr/bin/env bash
# Two `semailles --script` processes, each with its own data folder, attack and defend a zone of the map
# through the real backend and room service on loopback. Awa makes her account and opens the map first,
# so she is red; Kofi, blue, subscribes to zone 4, which borders his side. Awa launches a Lightning on
# it; Kofi's game gets the alert from the backend, he opens it and joins her room; the hint plays both
# sides to the end. Both boards must agree, the room must book one player's win, and both maps, opened
# again, show the winner's team with the victory and the Lightning's bonus on the zone.
set -euo pipefail
export LC_ALL=C.UTF-8
game=$1 backend_bin=$2 rooms_bin=$3 zones_file=$4
here=$(dirname "$0")
work=$(mktemp -d)
source "$here/online_services.sh"

fail() { fail_with_players "$1" Awa Kofi; }
# Runs script $2 for player $1 with seed $3 in the background, its output appended to the player's.
start() {
  sed "s/NAME/$1/" "$here/online/$2.script" >"$work/$1.$2.script"
  timeout 400 "$game" --script "$work/$1.$2.script" --rooms "$rooms_url" --data-dir "$work/$1" --seed "$3" \
    >>"$work/$1.out" 2>>"$work/$1.err" &
  pids+=($!)
}
run() {
  start "$@"
  wait "${pids[-1]}" || fail "$1's $2 script failed ($?)"
}

run Awa make_account 3
run Awa open_map 3
run Kofi make_account 4
start Kofi zone_defender 4
defender=${pids[-1]}
for _ in $(seq 600); do grep -q '^until shown Drapeau4NotifVerte' "$work/Kofi.out" && break; sleep 0.1; done
grep -q '^until shown Drapeau4NotifVerte' "$work/Kofi.out" || fail "Kofi never subscribed to the zone"
start Awa zone_attacker 3
attacker=${pids[-1]}
status=0
wait "$attacker" || status=$?
[ $status -eq 0 ] || fail "Awa's attack failed ($status)"
wait "$defender" || status=$?
[ $status -eq 0 ] || fail "Kofi's defence failed ($status)"

# The first line starting with $2 in player $1's output.
line() { grep "^$2" "$work/$1.out" | head -1; }
[ "$(line Awa 'blason = ')" = "blason = Rouge" ] || fail "Awa is not red: $(line Awa 'blason')"
[ "$(line Kofi 'blason = ')" = "blason = Bleu" ] || fail "Kofi is not blue: $(line Kofi 'blason')"
[ "$(line Kofi 'text NotificationText')" = \
  "text NotificationText: Awa is attacking an area you're defending. Be the first to confront him" ] ||
  fail "Kofi's alert: $(line Kofi 'text NotificationText')"
# Awa made the room; Kofi may already be in it by the time her line is printed.
[[ "$(line Awa 'room ')" =~ ^room\ 4Awa:\ Awa(\ Kofi)?$ ]] || fail "Awa's attack room: $(line Awa 'room ')"
[ "$(line Kofi 'room ')" = "room 4Awa: Awa Kofi" ] || fail "Kofi's room on joining: $(line Kofi 'room ')"
# The boards, without whose touch it would be (each device says its own player's).
board() { line "$1" 'match ' | sed 's/ ready=[01]//'; }
[ -n "$(board Awa)" ] || fail "no end of the match"
[ "$(board Awa)" = "$(board Kofi)" ] || fail "the boards differ at the end of the match"
grep -q ' over=1 ' <<<"$(board Awa)" || fail "the match is not over"
# The Lightning took all the gold and the attack point it was given.
[ "$(line Awa 'nbGold')" = "nbGold = 0" ] || fail "Awa's gold after the attack: $(line Awa 'nbGold')"
[ "$(line Awa 'kpâ')" = "kpâ = 0" ] || fail "Awa's attack points after the attack: $(line Awa 'kpâ')"
# The room that refereed the match booked it: one winner, one loser.
case "$(booked_records 1 | tr '\n' ' ')" in
"Awa:1:0 Kofi:0:1 ") winner=Rouge ;;
"Awa:0:1 Kofi:1:0 ") winner=Bleu ;;
*) fail "not one winner booked: $(booked_records 1 | tr '\n' ' ')" ;;
esac
# The victory and the Lightning's bonus of five on the winner's team, nothing on the other's.
for p in Awa Kofi; do
  for team in Rouge Bleu; do
    expected=0
    [ $team = $winner ] && expected=6
    [ "$(line $p "text TextScore$team")" = "text TextScore$team: $expected" ] ||
      fail "$p's map after the match: $(line $p "text TextScore$team"), $expected expected"
  done
done
echo "two processes attacked and defended a zone online; $winner won it and both maps show it"
