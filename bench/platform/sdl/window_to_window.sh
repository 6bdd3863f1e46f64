#!/usr/bin/env bash
# How long a move takes from a click in one window until the other window shows it, through the real
# backend and room service on loopback, two windows on a private virtual X server (the window test's
# way in: accounts by script, then real clicks through the menus to the random search). Each player in
# turn clicks a hole of its own; the time runs from the click (sent to the X server and synced) to the
# first line of the other window's --trace whose counts differ, written in the frame that draws it (the
# mover's own window is timed the same way, for comparison).
# Not a test: a measure. Prints the median, the 90th percentile and the extremes of MOVES moves (fewer
# when the match ends before).
#   bench/platform/sdl/window_to_window.sh build/app/game/semailles build/server/backend/semailles-backend \
#     build/server/rooms/semailles-rooms assets/zones.json [MOVES]
set -euo pipefail
export LC_ALL=C.UTF-8
game=$(realpath "$1") backend_bin=$2 rooms_bin=$3 zones_file=$4 moves=${5:-20}
here=$(dirname "$0")/../../../tests/app/game
source "$here/private_xvfb.sh"
source "$here/online_services.sh"
deadline=$((SECONDS + 300))
fail() {
  echo "$1"
  for p in Rouge Bleu; do echo "--- $p:"; grep -v '^button' "$work/$p.trace" 2>/dev/null | tail -3; done
  exit 1
}
source "$here/online_windows.sh"

both_in_a_match

WORK=$work WIN_W=$win_w WIN_H=$win_h MOVES=$moves ROUGE=${window[Rouge]} BLEU=${window[Bleu]} python3 - <<'PY'
import ctypes, os, statistics, subprocess, time

work, moves = os.environ["WORK"], int(os.environ["MOVES"])
win_w, win_h = int(os.environ["WIN_W"]), int(os.environ["WIN_H"])
windows = {"Rouge": os.environ["ROUGE"], "Bleu": os.environ["BLEU"]}
other = {"Rouge": "Bleu", "Bleu": "Rouge"}

def lines(player):
    with open(f"{work}/{player}.trace", encoding="utf-8") as f:
        return f.read().splitlines()

def fields(line):
    return dict(part.split("=", 1) for part in line.split()[1:] if "=" in part)

def last_match(player):
    found = [l for l in lines(player) if l.startswith("match ")]
    return fields(found[-1]) if found else {}

def button(player, name):
    at = [l.split() for l in lines(player) if l.startswith(f"button {name} ")]
    return (int(at[-1][2]), int(at[-1][3])) if at else None

# The press and release go straight to the X server (XTest), so the time of the click is known to well
# under a millisecond (a whole xdotool run takes about 100 ms).
x11, xtest = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(None))

def click(player, x, y):
    s = min(win_w / 1280, win_h / 720)
    wx, wy = int((win_w - 1280 * s) / 2 + x * s), int((win_h - 720 * s) / 2 + y * s)
    subprocess.run(["xdotool", "mousemove", "--window", windows[player], str(wx), str(wy)], check=True)
    # The click is sent between these two times.
    start = time.monotonic()
    xtest.XTestFakeButtonEvent(display, 1, 1, 0)
    xtest.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XSync(display, 0)
    return start, time.monotonic()

def board(state):
    return (state.get("humain"), state.get("bot"))

times, deadline = [], time.monotonic() + 240
while len(times) < moves and time.monotonic() < deadline:
    mover = next((p for p in windows if last_match(p).get("ready") == "1"), None)
    if mover is None:
        if all(last_match(p).get("over") == "1" for p in windows):
            break  # the match is over before MOVES moves
        time.sleep(0.05)
        continue
    state, seer = last_match(mover), other[mover]
    if state.get("over") == "1":
        break
    side, prefix = ("humain", "TrouH") if mover == "Rouge" else ("bot", "TrouIA")
    counts = [int(c) for c in state[side].split(",")]
    hole = next((i for i, c in enumerate(counts) if c >= 2), None)
    if hole is None:
        break
    at = button(mover, f"{prefix}{hole // 8}{hole % 8}V")
    # Only once the other window shows the same board and has drawn no change for a while: a sowing
    # still playing there is not this move.
    quiet_since, seen_lines = time.monotonic(), len(lines(seer))
    while time.monotonic() < deadline and (time.monotonic() - quiet_since < 0.3 or board(last_match(seer)) != board(state)):
        if len(lines(seer)) != seen_lines:
            quiet_since, seen_lines = time.monotonic(), len(lines(seer))
        time.sleep(0.01)
    before = board(last_match(seer))
    own_lines = len(lines(mover))
    sent, clicked = click(mover, *at)
    shown = own = None
    while time.monotonic() - clicked < 3 and shown is None:
        if own is None and any(board(fields(l)) != board(state) for l in lines(mover)[own_lines:] if l.startswith("match ")):
            own = time.monotonic()
        new = [fields(l) for l in lines(seer)[seen_lines:] if l.startswith("match ")]
        if any(board(f) != before for f in new):
            shown = time.monotonic()
            break
        time.sleep(0.0005)
    if shown is None:
        continue  # a click the game did not take is made again
    times.append(((shown - clicked) * 1000, (shown - sent) * 1000, ((own or shown) - clicked) * 1000))
    # The mover's own sowing starts before the next turn is looked for.
    while time.monotonic() < deadline and board(last_match(mover)) == board(state):
        time.sleep(0.01)

if not times:
    raise SystemExit("no move was measured")
def summary(values):
    values = sorted(values)
    p90 = values[min(len(values) - 1, int(0.9 * len(values)))]
    return (f"median {statistics.median(values):.1f} ms, 90th percentile {p90:.1f} ms, "
            f"min {values[0]:.1f} ms, max {values[-1]:.1f} ms")
print(f"window to window, {len(times)} moves")
print("  the other window, from the click sent: " + summary([t[0] for t in times]))
print("  the other window, from before it:      " + summary([t[1] for t in times]))
print("  the mover's own window:                " + summary([t[2] for t in times]))
PY
