#!/usr/bin/env bash
# The front's configuration: what the generator writes for three nodes is the shipped haproxy.cfg,
# HAProxy reads it as valid, and addresses or ports that are not such are refused.
set -euo pipefail
dir=$(dirname "$0")/../../packaging/haproxy
make_config() { bash "$dir/semailles-haproxy-config" "$@"; }
three=(--backend 192.0.2.11:8080 --backend 192.0.2.12:8080 --backend 192.0.2.13:8080
  --rooms 192.0.2.11:9090 --rooms 192.0.2.12:9090 --rooms 192.0.2.13:9090)
diff <(make_config "${three[@]}") "$dir/haproxy.cfg" || { echo "haproxy.cfg is not what the generator writes"; exit 1; }
haproxy -c -f "$dir/haproxy.cfg" >/dev/null || { echo "HAProxy refuses haproxy.cfg"; exit 1; }
# Room node N alone on the rooms port + N.
grep -q '^    bind 0.0.0.0:9093$' "$dir/haproxy.cfg" || { echo "no port of its own for room node 3"; exit 1; }
for bad in "--backend 192.0.2.11" "--backend a;b:1 --rooms x:1" "--backend x:1 --rooms x:1 --rooms-port 9o" \
  "--backend x:1" "--rooms x:1" "--backend x:1 --rooms x:1 --frobnicate 1"; do
  # shellcheck disable=SC2086
  if make_config $bad >/dev/null 2>&1; then echo "accepted: $bad"; exit 1; fi
done
echo "the front's configuration is the generator's, valid, and bad input is refused"
