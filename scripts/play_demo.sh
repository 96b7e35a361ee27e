#!/usr/bin/env bash
# Plays the real game (build/plinket/plinket) under a virtual X display with
# real clicks: the intro, the filled board, a round of shots, the help, the quit
# question and its OK; a screenshot after each step, the exit code at the end.
# usage: scripts/play_demo.sh [out-folder]
#   PLINKET_DISPLAY picks the display (default 97).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/play-shots}
mkdir -p "$out"
# The player's data goes to a scratch folder, never to the real one.
export XDG_DATA_HOME
XDG_DATA_HOME=$(mktemp -d /tmp/plinket-play-XXXXXX)
source scripts/scene_display.sh
scene_cleanup() { rm -rf "$XDG_DATA_HOME"; }
start_scene build/plinket/plinket
game=${scene_pids[-1]}
# The 350 x 380 intro is centred on the 1024 x 768 screen, at (337, 194); the
# 800 x 600 game window at (112, 84), its dialogs centred over it.
shot intro-title
sleep 2.5; shot intro-fading
x mousemove 512 384 click 1
sleep 3.5; shot full-board
# A fan of shots across the field, each caught just after its landing.
for gx in 90 150 210 270 330 390 450 510 120 240 360 480; do
  x mousemove $((112 + gx)) $((84 + 200)) click 1
  sleep 0.45; shot "shot-$gx"
  sleep 1.2
done
shot after-shots
x key F1
sleep 2.5; shot help
# The help's close button (ButtonSet 12 at 415, 384 in the 600 x 500 help).
x mousemove $((212 + 415 + 20)) $((134 + 384 + 20)) click 1
sleep 1.5; shot help-closed
# The quit button on the panel (at 755, 2), then OK (at 30, 196 in the 340 x 300 question).
x mousemove $((112 + 755 + 10)) $((84 + 2 + 10)) click 1
sleep 2.5; shot exit-question
x mousemove $((342 + 30 + 20)) $((234 + 196 + 20)) click 1
sleep 0.3; shot exit-ok
code=0
for _ in $(seq 50); do
  if ! kill -0 $game 2>/dev/null; then break; fi
  sleep 0.2
done
if kill -0 $game 2>/dev/null; then
  echo "the game is still running after OK"; code=1
else
  wait $game || code=$?
  echo "exit code $code"
fi
ls "$XDG_DATA_HOME/plinket" 2>/dev/null | sed 's/^/written: /'
echo "screenshots in $out"
exit $code
