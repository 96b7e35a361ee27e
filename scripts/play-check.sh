#!/usr/bin/env bash
# Plays the built game (build/plinket/plinket) on a virtual X display as a
# player would, with real pointer and keyboard input: through the intro, a few
# shots, the help, options and best-scores dialogs, a Master game played to
# its end with a name filed, Alt+F4 on dialogs under openbox, and the quit
# question. Saves a numbered screenshot of each step in the folder it names at
# the end.
#
#   scripts/play-check.sh [out-folder]
#     PLINKET_DISPLAY  display number (default 99)
#     PLINKET_GAME     the program (default build/plinket/plinket)
#
# Fails (exit 1) when the program dies, hangs (no new frame within 5 s of a
# shot or a click that must change the screen) or exits with a code other
# than 0. The game writes into a scratch data folder, removed at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/play-check}
game=${PLINKET_GAME:-build/plinket/plinket}
display=:${PLINKET_DISPLAY:-99}
rm -rf "$out"
mkdir -p "$out"
check=play-check
source scripts/xvfb_check.sh

# Every window is centred on the 1024 x 768 screen: a W x H client starts at
# ((1024 - W) / 2, (768 - H) / 2). Coordinates below are the windows' own,
# moved onto the screen by these helpers.
game_x=112 game_y=84
on_game() { click $((game_x + $1)) $((game_y + $2)) "${3:-}"; }
on_dialog() { click $(((1024 - $1) / 2 + $3)) $(((768 - $2) / 2 + $4)) "${5:-}"; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $display"
[ -x "$game" ] || fail "$game is not built (make build)"

DISPLAY=$display XDG_DATA_HOME=$data SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" >"$out/output.txt" 2>&1 &
pid=$!
await_dialog 10 || fail "the intro did not open"
sleep 1.5
shot intro
# The intro (350 x 380) closes at a click; the game window follows.
on_dialog 350 380 175 190 "closing the intro"
sleep 3
shot game
await_closed 5 || fail "the intro did not close"
main_window=$(windows | head -1)
[ -n "$main_window" ] && [ "$(windows | wc -l)" = 1 ] || fail "the game window did not open"
# Every icon size reaches the desktop, each as its width and height then its pixels.
icon_sizes=$(DISPLAY=$display xprop -id "$main_window" -notype 32c _NET_WM_ICON | tr -d ' ' | cut -d= -f2 |
  awk -F, '{ for (i = 1; i < NF; i += 2 + $i * $(i + 1)) printf "%sx%s ", $i, $(i + 1) }')
[ "$icon_sizes" = "16x16 32x32 48x48 128x128 256x256 " ] || fail "the game window's icons are '$icon_sizes'"

# Shots: the launcher sits at the bottom of the field, near x 287.
for aim in "150 250" "287 120" "450 250"; do
  set -- $aim
  on_game "$1" "$2" "shot at $1, $2"
  sleep 2.5
  shot "shot-$1-$2"
done

# Help (600 x 500) from the panel's help button, closed with its close button.
on_game 697 14 "help button"
await_dialog 5 || fail "the help did not open"
sleep 1.5
shot help
on_dialog 600 500 450 407 "help close"
await_closed 5 || fail "the help did not close"
sleep 0.5
shot help-closed

# Options (351 x 530): Master chosen, then OK. With a score the game asks
# whether to start a new game (restart prompt, 340 x 300), which is answered OK.
on_game 689 60 "options button"
await_dialog 5 || fail "the options did not open"
sleep 1.5
shot options
on_dialog 351 530 80 405 "Master box"
sleep 0.5
shot options-master
on_dialog 351 530 100 470 "options OK"
await_closed 5 || fail "the options did not close"
sleep 1
if await_dialog 2; then
  sleep 2
  shot restart-question
  on_dialog 340 300 105 230 "restart OK"
  await_closed 5 || fail "the restart question did not close"
fi
sleep 3
shot master-game

# Best scores (336 x 540): empty on a fresh data folder; closed again.
on_game 735 132 "best scores button"
await_dialog 5 || fail "the best scores did not open"
sleep 2
shot scores-empty
on_dialog 336 540 160 455 "best scores close"
await_closed 5 || fail "the best scores did not close"
sleep 0.5

# The Master game played to its end: shots all over the field until the result
# dialog asks for a name (a game lost without a point starts over unasked).
shots=0
end=$((SECONDS + 240))
while ! has_dialog; do
  alive || fail "the game died (exit code $code)"
  [ $SECONDS -le $end ] || fail "no game ended within 240 s ($shots shots)"
  ax=$((40 + RANDOM % 500))
  ay=$((40 + RANDOM % 300))
  on_game "$ax" "$ay" "shot $shots"
  shots=$((shots + 1))
  [ $((shots % 10)) = 0 ] && shot "playing-$shots"
  sleep 1
done
echo "game ended after $shots shots" >"$out/steps.txt"
sleep 3
shot result
# Result (336 x 510): the name box proposes "Master"; it becomes "Tester".
on_dialog 336 510 250 373 "name box"
x key End
for _ in 1 2 3 4 5 6 7 8; do x key BackSpace; done
x type "Tester"
sleep 0.5
shot result-named
on_dialog 336 510 110 440 "result OK"
await_closed 5 || fail "the result did not close"
sleep 2
shot new-game

# The filed name in the best scores.
on_game 735 132 "best scores button"
await_dialog 5 || fail "the best scores did not open"
sleep 2
shot scores-filed
on_dialog 336 540 160 455 "best scores close"
await_closed 5 || fail "the best scores did not close"
sleep 0.5

# Under a window manager (openbox, for these checks only): Alt+F4 on the quit
# question answers it as its Cancel, so the veil goes and the field plays on;
# Options pressed with F1 right after (the button acts half a second after its
# press, F1 at once) opens one dialog, not both.
command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1.5
shot wm-started
# The window manager may frame the game window and move it: clicks go by where it is now.
where=$(DISPLAY=$display xwininfo -id "$main_window")
wm_x=$(echo "$where" | awk '/Absolute upper-left X/ { print $4 }')
wm_y=$(echo "$where" | awk '/Absolute upper-left Y/ { print $4 }')
[ -n "$wm_x" ] && [ -n "$wm_y" ] || fail "the game window's place is unknown under openbox"
on_framed() { click $((wm_x + $1)) $((wm_y + $2)) "$3"; }
# The mean grey of a patch of the field's top left (beside where dialogs stand)
# in the last screenshot, named $1.
brightness() {
  convert "$out/$(printf %02d "$step")-$1.png" -crop 200x150+$((wm_x + 20))+$((wm_y + 20)) +repage \
    -colorspace Gray -format "%[fx:mean]" info:
}
# Alt+F4 on the window $1, as the player gives it to the window manager.
alt_f4() {
  x windowactivate --sync "$1" 2>/dev/null
  x key alt+F4
}
dialogs_up() { echo $(($(windows | wc -l) - 1)); }
# Alt+F4 on the game window pauses it under its veil and asks; a second one
# while the question is up asks nothing more.
alt_f4 "$main_window"
await_dialog 5 || fail "Alt+F4 on the game window did not ask the quit question"
sleep 2
shot wm-quit-question
veiled=$(brightness wm-quit-question)
alt_f4 "$main_window"
sleep 1.5
alive || fail "the game died (exit code $code)"
[ "$(dialogs_up)" = 1 ] || fail "a second Alt+F4 on the game window left $(dialogs_up) dialogs"
alt_f4 "$dialog"
await_closed 5 || fail "Alt+F4 did not close the quit question"
sleep 1
shot wm-quit-closed
clear=$(brightness wm-quit-closed)
awk -v a="$clear" -v b="$veiled" 'BEGIN { exit !(a > b * 1.3) }' ||
  fail "the field stayed under its veil after Alt+F4 on the quit question ($veiled, then $clear)"
has_dialog && fail "a dialog is up after Alt+F4 on the quit question"
on_framed 287 120 "a shot after Alt+F4 on the quit question"
moving=$(frame)
sleep 0.3
[ "$(frame)" != "$moving" ] || fail "the field does not move after Alt+F4 on the quit question"
sleep 2.5
shot wm-field-plays
x mousemove $((wm_x + 689)) $((wm_y + 60))
sleep 0.15
x click 1
x key F1
await_dialog 5 || fail "neither the options nor the help opened"
sleep 2
shot wm-options-f1
[ "$(dialogs_up)" = 1 ] || fail "Options then F1 opened $(dialogs_up) dialogs"
alt_f4 "$dialog"
await_closed 5 || fail "Alt+F4 did not close the dialog over the game window"
sleep 1
has_dialog && fail "a second dialog came up after the first closed"
shot wm-dialog-closed
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
sleep 1

# Quit: the quit button, then OK in the question (340 x 300).
on_game 767 14 "quit button"
await_dialog 5 || fail "the quit question did not open"
sleep 2
shot quit-question
# An idle game closes at once: the last picture may show the desktop alone.
x mousemove $(((1024 - 340) / 2 + 70)) $(((768 - 300) / 2 + 226))
sleep 0.15
x click 1
sleep 0.3
snap farewell
for _ in $(seq 150); do alive || break; sleep 0.1; done
if [ "$pid" != 0 ]; then fail "the game did not end within 15 s of the quit"; fi
[ "$code" = 0 ] || fail "the game exited with code $code"

for f in table.dat state0.dat save0.dat; do
  [ -s "$data/plinket/$f" ] || fail "the game left no $f in its data folder"
done
# The panel under a window manager (openbox), in a session of its own: a quick
# click on the bare panel and a move afterwards leave the window where it was;
# a press dragged with the button held carries it; a click on the games-page
# area opens the page once (xdg-open stands in as a recorder on PATH).
panel_check() {
  local shim="$data/shim" opened="$data/xdg-open-calls" wm gx gy X Y
  mkdir -p "$shim"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$opened" >"$shim/xdg-open"
  chmod +x "$shim/xdg-open"
  command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  main_window= dialog=
  DISPLAY=$display XDG_DATA_HOME=$data/panel PATH="$shim:$PATH" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$game" >"$out/output-panel.txt" 2>&1 &
  pid=$!
  await_dialog 10 || fail "the intro did not open under openbox"
  sleep 1.5
  on_dialog 350 380 175 190 "closing the intro under openbox"
  await_closed 5 || fail "the intro did not close under openbox"
  sleep 2
  main_window=$(windows | head -1)
  [ -n "$main_window" ] || fail "the game window did not open under openbox"
  # Where the window stands: X and Y, its client's top-left corner on the screen.
  where() { eval "$(x getwindowgeometry --shell "$main_window")"; gx=$X gy=$Y; }
  where
  local startx=$gx starty=$gy
  x mousemove $((gx + 600)) $((gy + 450))
  sleep 0.2
  x click 1
  sleep 0.3
  x mousemove $((gx + 680)) $((gy + 510))
  sleep 0.3
  x mousemove $((gx + 500)) $((gy + 300))
  sleep 0.5
  shot panel-clicked
  where
  [ "$gx,$gy" = "$startx,$starty" ] ||
    fail "a quick click on the panel left the window following the pointer ($startx,$starty -> $gx,$gy)"
  # A press carried 60 right and 40 down with the button held moves the window as far.
  x mousemove $((gx + 600)) $((gy + 450))
  sleep 0.2
  x mousedown 1
  for i in 1 2 3 4 5 6; do x mousemove $((gx + 600 + 10 * i)) $((gy + 450 + 40 * i / 6)); sleep 0.05; done
  sleep 0.3
  x mouseup 1
  sleep 0.3
  x mousemove $((gx + 400)) $((gy + 200))
  sleep 0.5
  where
  [ "$gx,$gy" = "$((startx + 60)),$((starty + 40))" ] ||
    fail "a drag of the panel by (60, 40) moved the window from $startx,$starty to $gx,$gy"
  shot panel-dragged
  x mousemove $((gx + 600)) $((gy + 120))
  sleep 0.2
  x click 1
  for _ in $(seq 30); do [ -s "$opened" ] && break; sleep 0.1; done
  sleep 1
  [ "$(wc -l <"$opened" 2>/dev/null || echo 0)" = 1 ] ||
    fail "a click at (600, 120) opened the games page $(wc -l <"$opened" 2>/dev/null || echo 0) times"
  grep -q '/games.html?r=plk$' "$opened" || fail "the games page opened at $(cat "$opened")"
  where
  [ "$gx,$gy" = "$((startx + 60)),$((starty + 40))" ] || fail "the click on the games page moved the window"
  shot panel-games-page
  # SIGTERM ends the game as its own quit would.
  kill -TERM "$pid"
  for _ in $(seq 100); do alive || break; sleep 0.1; done
  [ "$pid" = 0 ] || fail "the game did not end within 10 s of SIGTERM"
  [ "$code" = 0 ] || fail "the game under openbox exited with code $code"
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
}
panel_check

echo "play-check: passed ($step screenshots in $out)"
