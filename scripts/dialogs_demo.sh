#!/usr/bin/env bash
# Drives the dialogs scene (build/dialogs_demo) under a virtual X display:
# opens the result, best-scores and options dialogs over a stand-in game
# window and saves a screenshot of each, with the best scores in a scratch
# data folder. usage: scripts/dialogs_demo.sh [out-folder]
# (PLINKET_DISPLAY picks the display, default 97)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/dialogs-shots}
mkdir -p "$out"
data=$(mktemp -d /tmp/plinket-dialogs-XXXXXX)
source scripts/scene_display.sh
scene_cleanup() { rm -rf "$data"; }
export XDG_DATA_HOME=$data
start_scene build/dialogs_demo --seed
# The 800 x 600 window is centred on the 1024 x 768 screen: its client starts at (112, 84).
x mousemove 300 300 click 1; sleep 0.2
# Best scores (336 x 540, at (344, 114)): the Novice list of the seeded file.
x key s; sleep 3; shot scores
# Close (125, 432) inside the dialog.
x mousemove $((344 + 160)) $((114 + 455)) click 1; sleep 1.2
# Result (336 x 510, at (344, 129)): the proposal is the best Novice name.
x key r; sleep 3; shot result
x type "X"; sleep 0.3; shot result-typed
# OK (70, 410).
x mousemove $((344 + 110)) $((129 + 440)) click 1; sleep 1.2
x key s; sleep 3; shot scores-after-result
# Clear (233, 435), then the question (340 x 300, at (342, 234)) and its Cancel (205, 200).
x mousemove $((344 + 270)) $((114 + 455)) click 1; sleep 3; shot clear-question
x mousemove $((342 + 245)) $((234 + 225)) click 1; sleep 1.2
x mousemove $((344 + 160)) $((114 + 455)) click 1; sleep 1.2
# Options (351 x 530, at (336, 119)).
x key o; sleep 1.5; shot options
# The gauge's fourth ball (153 + 75 + 10, 230), the Master box (70, 395), the sound box (70, 65).
x mousemove $((336 + 238)) $((119 + 230)) click 1; sleep 0.3
x mousemove $((336 + 80)) $((119 + 405)) click 1; sleep 0.3
x mousemove $((336 + 80)) $((119 + 75)) click 1; sleep 0.5; shot options-changed
# Cancel (210, 440).
x mousemove $((336 + 250)) $((119 + 470)) click 1; sleep 1.2; shot options-cancelled
x key Escape
sleep 0.5
echo "screenshots in $out"
cat "$out/reports.txt"
