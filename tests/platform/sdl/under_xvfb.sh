#!/usr/bin/env bash
# Runs a command with DISPLAY on a private virtual X server; a test skipped for want of a display fails here.
set -euo pipefail
source "$(dirname "$0")/../../app/game/private_xvfb.sh"
out=$("$@" 2>&1) || { echo "$out"; exit 1; }
echo "$out"
! grep -q "SKIPPED" <<<"$out"
