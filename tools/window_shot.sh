#!/usr/bin/env bash
# tools/window_shot.sh SIZE OUT.png PROGRAM [SECONDS]
# Starts PROGRAM on a virtual screen of SIZE (e.g. 1366x768) with a window
# manager, waits SECONDS (default 4) and writes the whole screen to OUT.png.
# Needs xvfb, openbox and imagemagick (apt-get install xvfb openbox imagemagick).
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 SIZE OUT.png PROGRAM [SECONDS]" >&2; exit 2; }
size=$1 out=$2 program=$3 seconds=${4:-4}

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    kill "${app:-}" "${wm:-}" "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
(cd "$(dirname "$program")" && DISPLAY=$display exec "./$(basename "$program")") &
app=$!
sleep "$seconds"
DISPLAY=$display import -window root "$out"
echo "$out"
