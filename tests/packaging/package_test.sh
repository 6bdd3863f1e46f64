#!/usr/bin/env bash
# Builds the two packages from a build folder, installs them into this machine with dpkg, runs
# what they installed, then removes them.
#
#   package_test.sh BUILD_DIR VERSION
#
# Exit 77 (skipped) when not root, without dpkg, or when Semailles is installed already: an
# installation that is not this test's own is never replaced.
set -euo pipefail
build=$1
version=$2

skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing packages needs root"
command -v dpkg >/dev/null && command -v cpack >/dev/null || skip "no dpkg or cpack"
for p in semailles semailles-server; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    skip "the package $p is installed already"
  fi
done

work=$(mktemp -d /tmp/semailles-package-test.XXXXXX)
backend_pid=
cleanup() {
  [ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null && wait "$backend_pid" 2>/dev/null
  dpkg --purge semailles semailles-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
game_deb=$(ls "$work"/packages/semailles_"$version"_*.deb)
server_deb=$(ls "$work"/packages/semailles-server_"$version"_*.deb)
dpkg -i "$game_deb" "$server_deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }

# What each package holds.
for f in /usr/bin/semailles /usr/bin/semailles-analyse /usr/share/semailles/assets/lang/lang.fr \
    /usr/share/applications/semailles.desktop /usr/share/icons/hicolor/scalable/apps/semailles.svg \
    /usr/share/man/man6/semailles.6 /usr/share/man/man1/semailles-analyse.1; do
  dpkg -S "$f" 2>/dev/null | grep -q "^semailles:" || fail "$f is not in the semailles package"
done
for f in /usr/bin/semailles-backend /usr/share/semailles/zones.json /lib/systemd/system/semailles-backend.service \
    /etc/semailles/backend.conf /usr/share/man/man8/semailles-backend.8 \
    /usr/share/semailles/haproxy/semailles-haproxy-config /usr/share/semailles/haproxy/haproxy.cfg; do
  dpkg -S "$f" 2>/dev/null | grep -q "^semailles-server:" || fail "$f is not in the semailles-server package"
done
dpkg-query --control-show semailles-server conffiles | grep -qx /etc/semailles/backend.conf || fail "backend.conf is not a conffile"
getent passwd semailles >/dev/null || fail "no semailles user after installing semailles-server"
[ "$(stat -c %G:%a /etc/semailles/backend.conf)" = semailles:640 ] || fail "backend.conf is not root:semailles 0640"

# The installed front's script writes a configuration HAProxy reads, where HAProxy is installed.
/usr/share/semailles/haproxy/semailles-haproxy-config --backend 127.0.0.1:8080 --rooms 127.0.0.1:9090 \
  >"$work/haproxy.cfg" || fail "semailles-haproxy-config"
if command -v haproxy >/dev/null; then
  haproxy -c -f "$work/haproxy.cfg" >/dev/null || fail "HAProxy refuses the installed script's configuration"
fi

for program in semailles semailles-analyse semailles-backend; do
  out=$("/usr/bin/$program" --version)
  [ "$out" = "$program $version" ] || fail "$program --version printed '$out'"
done

# The installed game finds its installed resources, without a display.
env -u DISPLAY -u WAYLAND_DISPLAY -u SEMAILLES_ASSETS_DIR HOME="$work/home" \
  semailles --data-dir "$work/data" --screenshot "$work/shot.png" >"$work/shot.log" 2>&1 || { cat "$work/shot.log"; fail "semailles --screenshot"; }
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the screenshot is not a PNG"

# The installed backend, as the service's user, on a free loopback port, with its installed zones.
chmod 0755 "$work"  # the service user must reach its folder below
mkdir -p "$work/state"
chown semailles:semailles "$work/state"
setpriv --reuid=semailles --regid=semailles --init-groups -- /usr/bin/semailles-backend --listen 127.0.0.1:0 --sqlite "$work/state/backend.sqlite" \
  >"$work/backend.log" 2>&1 &
backend_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^semailles-backend listening on 127\.0\.0\.1:\([0-9]*\) .*/\1/p' "$work/backend.log")
  [ -n "$port" ] && break
  kill -0 "$backend_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/backend.log"; fail "the installed backend did not start"; }
health=$(curl -fsS --max-time 5 "http://127.0.0.1:$port/health") || fail "GET /health"
echo "health: $health"
kill "$backend_pid"
wait "$backend_pid" || fail "the backend did not stop cleanly on SIGTERM"
backend_pid=

if command -v systemd-analyze >/dev/null; then
  for unit in /lib/systemd/system/semailles-*.service; do
    # Warnings (an unknown setting, a missing man page) fail too.
    verdict=$(systemd-analyze verify "$unit" 2>&1) && [ -z "$verdict" ] || fail "systemd-analyze verify $unit: $verdict"
  done
else
  echo "no systemd-analyze here: the units were not verified"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/semailles.desktop || fail "desktop-file-validate"
fi

dpkg -r semailles semailles-server >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "dpkg -r"; }
for f in /usr/bin/semailles /usr/bin/semailles-backend /lib/systemd/system/semailles-backend.service; do
  [ ! -e "$f" ] || fail "$f is still there after removing the packages"
done
echo "packages installed, run and removed"
