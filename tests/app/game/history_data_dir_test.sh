#!/usr/bin/env bash
# A match played in one run of the game is in the Matches screen of the next run that uses the same
# data folder: the history is its SQLite file there.
set -euo pipefail
game=$1
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play='set langueChoisie text English
until screen Main Menu within 20
press BtnStart
until screen Map
press BtnSkipTuto
press BtnClassique
until screen Niveau
press BtnOffline
press BtnUnJoueur
press BtnPlanBase
press BtnNdiri
until screen Jeu
autoplay on
until text TextRejouer Play again? within 1200'
printf '%s\n' "$play" | "$game" --script - --data-dir "$work" --seed 3 >"$work/first.out" ||
  { echo "the match did not end:"; cat "$work/first.out"; exit 1; }
[ -f "$work/history.sqlite3" ] || { echo "no history file in the data folder"; exit 1; }
look='until screen Main Menu within 20
press BtnStart
until screen Map
press BtnAstuceCompris
press BtnParties
until screen Matches
show'
printf '%s\n' "$look" | "$game" --script - --data-dir "$work" --seed 3 >"$work/second.out" ||
  { echo "the next run did not reach the Matches screen:"; cat "$work/second.out"; exit 1; }
grep -Eq '^  \[[0-9]+\] .* · Classic · .* · (won|lost) · [0-9]+-[0-9]+$' "$work/second.out" ||
  { echo "the next run does not list the match:"; cat "$work/second.out"; exit 1; }
echo "the match of one run is listed in the next"
