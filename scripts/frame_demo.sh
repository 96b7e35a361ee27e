#!/usr/bin/env bash
# Drives the frame scene (build/frame_demo) under a virtual X display with real
# pointer and keyboard input, saving a screenshot after each step.
# usage: scripts/frame_demo.sh [out-folder]   (PLINKET_DISPLAY picks the display, default 97)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/frame-shots}
mkdir -p "$out"
source scripts/scene_display.sh
start_scene build/frame_demo
# The 800 x 600 window is centred on the 1024 x 768 screen: its client starts at
# (112, 84); the 336 x 300 dialog over it at (344, 234).
shot field
x mousemove 500 390 mousedown 1; sleep 0.05; shot open-burst
x mouseup 1; sleep 0.1; shot open-burst-later
sleep 0.8; shot dialog-dropping
sleep 2.5; shot dialog-settled
x mousemove 440 460 mousedown 1; sleep 0.05; shot ok-burst
x mouseup 1; sleep 1; shot dialog-closed
x key p; sleep 0.2; shot pause-dropping
sleep 3; shot paused
x key p; sleep 0.5; shot resumed
x mousemove 887 334 click 1; sleep 0.5; shot shrunk
x key Escape
sleep 0.5
echo "screenshots in $out"
cat "$out/reports.txt"
