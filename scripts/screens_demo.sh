#!/usr/bin/env bash
# Drives the screens scene (build/screens_demo) under a virtual X display with
# real pointer and keyboard input, saving a screenshot after each step: the
# intro's fades, the help dialog, the quit question answered while the game is
# still busy, and the restart prompt cancelled.
# usage: scripts/screens_demo.sh [out-folder]   (PLINKET_DISPLAY picks the display, default 96)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screens-shots}
mkdir -p "$out"
display=:${PLINKET_DISPLAY:-96}
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
demo=0
trap 'kill $demo $xvfb 2>/dev/null || true' EXIT
sleep 0.5
step=0
shot() {
  step=$((step + 1))
  DISPLAY=$display import -window root "$out/$(printf %02d "$step")-$1.png"
}
x() { DISPLAY=$display xdotool "$@"; }
# A real click on a ball button: the pointer rests on it before the press.
press() {
  x mousemove "$1" "$2"
  sleep 0.2
  x mousedown 1
  sleep 0.05
  shot "$3"
  x mouseup 1
}

DISPLAY=$display SDL_AUDIODRIVER=dummy build/screens_demo --intro > "$out/reports.txt" &
demo=$!
sleep 1
# The 350 x 380 intro is centred on the 1024 x 768 screen, over the 800 x 600
# stand-in game window, whose client starts at (112, 84).
shot intro-first
sleep 2; shot intro-second
sleep 2; shot intro-third
sleep 5; shot intro-gone
# Help: 600 x 500 at (212, 134).
x mousemove 300 300; sleep 0.2; x key h; sleep 1; shot help
press 585 567 help-games-burst
sleep 1
press 670 536 help-close-burst
sleep 1; shot help-closed
# The quit question, 340 x 300 at (342, 234), over a game still animating.
x key b; sleep 0.2; x key q; sleep 0.5; shot quit-dropping
sleep 2.5; shot quit
press 415 448 quit-ok-burst
sleep 1.5; shot farewell
x key Escape
wait $demo || true
DISPLAY=$display SDL_AUDIODRIVER=dummy build/screens_demo >> "$out/reports.txt" &
demo=$!
sleep 1
x mousemove 300 300; sleep 0.2; x key r; sleep 3; shot restart
press 595 452 restart-cancel-burst
sleep 1; shot restart-closed
x key Escape
wait $demo || true
echo "screenshots in $out"
cat "$out/reports.txt"
