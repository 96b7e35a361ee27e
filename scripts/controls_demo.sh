#!/usr/bin/env bash
# Drives the controls scene (build/controls_demo) under a virtual X display with
# real pointer and keyboard input, saving a screenshot after each step.
# usage: scripts/controls_demo.sh [out-folder]   (PLINKET_DISPLAY picks the display, default 97)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/controls-shots}
mkdir -p "$out"
display=:${PLINKET_DISPLAY:-97}
if ! DISPLAY=$display xdpyinfo >/dev/null 2>&1; then Xvfb "$display" -screen 0 800x600x24 >/dev/null 2>&1 &
xvfb=$!; else xvfb=0; fi
demo=0
trap 'kill $demo $xvfb 2>/dev/null || true' EXIT
sleep 0.5
DISPLAY=$display SDL_AUDIODRIVER=dummy build/controls_demo > "$out/reports.txt" &
demo=$!
sleep 1
# The 400 x 300 window is centred on the 800 x 600 screen: its client starts at (200, 150).
step=0
shot() {
  step=$((step + 1))
  sleep 0.4
  DISPLAY=$display import -window root "$out/$(printf %02d "$step")-$1.png"
}
x() { DISPLAY=$display xdotool "$@"; }
shot start
x mousemove 260 205; shot button-hover
x mousedown 1; shot button-pressed
x mouseup 1; shot button-clicked
x mousemove 600 500; shot pointer-away
x mousemove 260 205 click 1; shot button-clicked-twice
x mousemove 250 300 click 1; shot box-on
x click 1; shot box-off
# From the check box, Tab goes to the name box, then nowhere, then to the button.
x key Tab; x key Tab; x key Tab; shot keyboard-focus
x key Return; shot keyboard-enter
# The name box: typing, a selection with Shift, copy and paste past the right edge, a mouse drag.
x mousemove 300 342; x type --delay 40 "Plinket Player"; shot name-typed
x key Home; for i in 1 2 3 4 5 6 7; do x key shift+Right; done; shot name-selected
x key ctrl+c Right End ctrl+v ctrl+v ctrl+v; shot name-scrolled
x key Home; x mousemove 262 342 mousedown 1; x mousemove 300 342; x mousemove 340 343; x mousemove 320 343
shot name-dragged
x mouseup 1; x key Return; shot name-entered
x key Escape
sleep 0.5
echo "screenshots in $out"
cat "$out/reports.txt"
