#!/usr/bin/env bash
# Two `semailles --script` processes who both own the chat meet in an online match through the real
# backend and room service and talk: quick phrases and texts, each shown to the other under the name the
# room service proved, cleaned of what cannot be read; then Rouge floods and the room cuts it at its
# bound. The match itself ends the same on both boards.
set -euo pipefail
export LC_ALL=C.UTF-8
game=$1 backend_bin=$2 rooms_bin=$3 zones_file=$4
here=$(dirname "$0")
work=$(mktemp -d)
source "$here/online_services.sh"

fail() { fail_with_players "$1" Rouge Bleu; }
play() { # name seed
  local lower=${1,,}
  timeout 400 "$game" --script "$here/online/chat_$lower.script" --rooms "$rooms_url" --data-dir "$work/$1" \
    --seed "$2" >"$work/$1.out" 2>"$work/$1.err" &
  pids+=($!)
}

play_rouge_then_bleu

# Each read the other's lines (the scripts wait for them, so both ending well says so). Every line shows
# under its sender's proven user id, the same on both screens, never the nickname a game wrote.
lines() { sed -n '/^chat-lines:/,$p' "$work/$1.out" | grep '^  '; }
sender() { lines "$1" | grep -F ": $2" | head -1 | sed 's/^  \(.*\): .*/\1/'; }
rouge=$(sender Rouge 'Merci — à toi aussi') bleu=$(sender Rouge 'Good luck, Rouge!')
[ -n "$rouge" ] && [ -n "$bleu" ] && [ "$rouge" != "$bleu" ] || fail "the senders' names: '$rouge', '$bleu'"
[ "$(sender Bleu 'Merci — à toi aussi')" = "$rouge" ] && [ "$(sender Bleu 'Good luck, Rouge!')" = "$bleu" ] ||
  fail "the two screens name the senders differently"
lines Bleu | grep -qv "^  \($rouge\|$bleu\): " && fail "a line under another name"
# The flood: Rouge was told to slow down, and Bleu read some of the ten lines but not all.
grep -q '^until text TextChatEtat: shown' "$work/Rouge.out" || fail "Rouge was never told to slow down"
floods=$(lines Bleu | grep -c "^  $rouge: Good game!$" || true)
[ "$floods" -ge 1 ] && [ "$floods" -le 5 ] || fail "Bleu read $floods of Rouge's ten flooded lines"
board() { grep '^match ' "$work/$1.out" | tail -1 | sed 's/ ready=[01]//'; }
[ -n "$(board Rouge)" ] && [ "$(board Rouge)" = "$(board Bleu)" ] || fail "the boards differ at the end"
grep -q ' over=1 ' <<<"$(board Rouge)" || fail "the match is not over"
echo "two processes talked in an online match, and the flood was cut"
