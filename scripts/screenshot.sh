#!/usr/bin/env bash
# Runs the game under a virtual X display and saves screenshots.
# usage: scripts/screenshot.sh OUT.png [seconds-before-shot] [xdotool actions...]
# Each action is passed to xdotool after the window appears, e.g. "mousemove 400 300" "click 1".
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshot.png}
delay=${2:-2}
shift $(( $# >= 2 ? 2 : $# ))
display=:${PLINKET_DISPLAY:-97}
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $wm $xvfb 2>/dev/null || true' EXIT
sleep 0.5
wm=0
if [ -n "${PLINKET_WM:-}" ] && command -v openbox >/dev/null; then
  DISPLAY=$display openbox >/dev/null 2>&1 & wm=$!
  sleep 0.5
fi
DISPLAY=$display SDL_AUDIODRIVER=dummy build/plinket/plinket &
game=$!
sleep 1
for action in "$@"; do
  # shellcheck disable=SC2086
  DISPLAY=$display xdotool $action
  sleep 0.3
done
sleep "$delay"
DISPLAY=$display import -window root "$out"
echo "saved $out"
