# Sourced by the online tests, after $work exists and with $backend_bin and $rooms_bin set: starts the
# real backend (its SQLite file in $work) and the room service, which proves user ids with it, each on
# a free loopback port, exports the address the game reads (SEMAILLES_URL_JOUEUR, and $rooms_url for
# --rooms) and stops both on exit with the game processes in $pids (see stop_online_test below).
backend_pid="" rooms_pid=""
stop_online_services() {
  [ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null && wait "$backend_pid" 2>/dev/null
  [ -n "$rooms_pid" ] && kill "$rooms_pid" 2>/dev/null && wait "$rooms_pid" 2>/dev/null
  backend_pid="" rooms_pid=""
}
# The game processes a test starts go in $pids; on exit they are stopped with the servers and $work
# removed (a test with more to stop sets its own EXIT trap after sourcing this file).
pids=()
stop_online_test() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_online_services
  rm -rf "$work"
}
trap stop_online_test EXIT
# Prints MESSAGE and the end of each named player's output ($work/NAME.out, .err), then fails.
fail_with_players() { # message name...
  echo "$1"
  shift
  for p in "$@"; do echo "--- $p:"; tail -15 "$work/$p.out" 2>/dev/null; tail -5 "$work/$p.err" 2>/dev/null; done
  exit 1
}
# Starts Rouge (seed 3) with the test's `play NAME SEED`, waits for its match scene so that Rouge makes the
# room and plays red, then starts Bleu (seed 4), and fails unless both scripts end well.
play_rouge_then_bleu() {
  play Rouge 3
  for _ in $(seq 300); do grep -q '^until screen Jeu: shown' "$work/Rouge.out" && break; sleep 0.1; done
  grep -q '^until screen Jeu: shown' "$work/Rouge.out" || fail "Rouge never reached the match scene"
  play Bleu 4
  local status=0
  wait "${pids[0]}" || status=$?
  [ $status -eq 0 ] || fail "Rouge's script failed ($status)"
  wait "${pids[1]}" || status=$?
  [ $status -eq 0 ] || fail "Bleu's script failed ($status)"
}
# The port a server wrote in its log, waiting for it at most ten seconds.
port_in_log() {
  local log=$1 pattern=$2 pid=$3 port=""
  for _ in $(seq 100); do
    port=$(sed -n "$pattern" "$log" | head -1)
    [ -n "$port" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "$port"
}
# The secret with which the room service reports the matches it refereed, and the backend books them.
(umask 077 && head -c 32 /dev/urandom | base64 >"$work/service.secret")
"$backend_bin" --listen 127.0.0.1:0 --sqlite "$work/backend.sqlite" --zones "$zones_file" --threads 4 \
  --service-credential-file "$work/service.secret" >"$work/backend.log" 2>&1 &
backend_pid=$!
backend_port=$(port_in_log "$work/backend.log" 's/^semailles-backend listening on 127\.0\.0\.1:\([0-9]*\) .*/\1/p' "$backend_pid")
if [ -z "$backend_port" ]; then
  echo "the backend did not start"; cat "$work/backend.log"; exit 1
fi
# The room service proves every player's user id with that backend and reports each match's end to it; a
# test may give it more options in $rooms_options.
"$rooms_bin" --listen 127.0.0.1:0 --backend "http://127.0.0.1:$backend_port" \
  --service-credential-file "$work/service.secret" ${rooms_options[@]+"${rooms_options[@]}"} >"$work/rooms.log" 2>&1 &
rooms_pid=$!
rooms_port=$(port_in_log "$work/rooms.log" 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$rooms_pid")
if [ -z "$rooms_port" ]; then
  echo "the room service did not start"; cat "$work/backend.log" "$work/rooms.log"; exit 1
fi
# Once the backend has booked at least $1 matches from the room service's reports (ten seconds at most):
# the accounts that won and lost them, "NAME:WINS:DEFEATS" a line, by name.
booked_records() { # matches
  for _ in $(seq 100); do
    [ "$(sqlite3 "$work/backend.sqlite" 'SELECT COUNT(*) FROM booked_matches')" -ge "$1" ] && break
    sleep 0.1
  done
  sqlite3 -separator : "$work/backend.sqlite" \
    'SELECT pseudo, booked_victoire, booked_defaite FROM accounts WHERE booked_victoire + booked_defaite > 0 ORDER BY pseudo'
}
export SEMAILLES_URL_JOUEUR="http://127.0.0.1:$backend_port/connectunity/joueur.php"
rooms_url="ws://127.0.0.1:$rooms_port/"
