# Sourced by the tests and benchmarks that play online in two windows, after private_xvfb.sh and
# online_services.sh, with $game, $here (this folder) and $deadline (in $SECONDS) set and a fail
# function defined. Makes the accounts Rouge and Bleu, then opens and drives their windows by real
# clicks where each --trace file says the buttons show: window[P], pid[P], $work/P.trace. On exit the
# games, the services and the virtual X server stop.
declare -A window pid
stop_all() {
  for q in ${pid[@]+"${pid[@]}"}; do kill "$q" 2>/dev/null || true; done
  stop_online_services
  cleanup
}
trap stop_all EXIT

for p in Rouge Bleu; do
  sed "s/NAME/$p/" "$here/online/make_account.script" |
    timeout 60 "$game" --script - --rooms "$rooms_url" --data-dir "$work/$p" >"$work/$p.account" ||
    { cat "$work/$p.account"; fail "$p's account was not made"; }
done

# Each window, 780 x 520 side by side, so that a click lands on the window it is meant for.
win_w=780 win_h=520
open_window() {
  local p=$1 x=$2
  : >"$work/$p.trace"
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/$p" --trace "$work/$p.trace" --rooms "$rooms_url" \
    >"$work/$p.out" 2>&1 &
  pid[$p]=$!
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --all --pid "${pid[$p]}" --name '^Semailles$' 2>/dev/null | head -1 || true)
    [ -n "$w" ] && break; sleep 0.2
  done
  [ -n "$w" ] || fail "no window for $p"
  window[$p]=$w
  xdotool windowsize --sync "$w" "$win_w" "$win_h"
  xdotool windowmove --sync "$w" "$x" 0
}
alive() { kill -0 "${pid[$1]}" 2>/dev/null; }
to_window() {
  awk -v x="$1" -v y="$2" -v w="$win_w" -v h="$win_h" 'BEGIN {
    s = w / 1280; if (h / 720 < s) s = h / 720
    printf "%d %d\n", (w - 1280 * s) / 2 + x * s, (h - 720 * s) / 2 + y * s }'
}
click_canvas() {
  local p=$1 wx wy
  read -r wx wy < <(to_window "$2" "$3")
  xdotool mousemove --window "${window[$p]}" "$wx" "$wy" click "${@:4}" 1
}
button_at() { awk -v n="$2" '$1 == "button" && $2 == n { print $3, $4 }' "$work/$1.trace" | tail -1; }
last_match() { grep '^match ' "$work/$1.trace" | tail -1 || true; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }
click_until_screen() {
  local p=$1 name=$2 screen=$3 bx by
  until grep -q "^screen $screen\$" "$work/$p.trace"; do
    [ $SECONDS -lt $deadline ] || fail "$p: $name did not open $screen"
    alive "$p" || fail "$p's game ended"
    read -r bx by < <(button_at "$p" "$name")
    [ -n "$bx" ] && click_canvas "$p" "$bx" "$by"
    sleep 1
  done
}
click_button() {
  local bx by
  read -r bx by < <(button_at "$1" "$2")
  [ -n "$bx" ] || fail "$1: no button $2"
  click_canvas "$1" "$bx" "$by"; sleep 0.5
}
# From the main menu to the match scene by the random search on the standard layout in Avion.
seek() {
  local p=$1
  until grep -q '^screen Main Menu$' "$work/$p.trace"; do
    [ $SECONDS -lt $deadline ] || fail "$p: the main menu never showed"; sleep 0.2
  done
  sleep 1
  click_until_screen "$p" BtnStart Map
  sleep 1
  click_until_screen "$p" BtnClassique Niveau
  sleep 1
  click_button "$p" BtnOnline
  click_button "$p" BtnAleatoire
  click_button "$p" BtnPlanBase
  click_until_screen "$p" BtnAvion Jeu
}
# Both windows to the match by the random search, Rouge first, so that Rouge plays red.
both_in_a_match() {
  open_window Rouge 0
  seek Rouge
  open_window Bleu 810
  seek Bleu
}
