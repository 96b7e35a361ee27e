#!/usr/bin/env bash
# Plays the built game on a large virtual screen (2560 x 1440) from the
# keyboard alone: the intro closed by a key, Left Left Space firing a ball, a
# game played with the turn keys and Space to its end, the name typed into the
# result dialog and filed with Enter (then read back from table.dat), F1 and
# Escape on the help, and F11 filling the screen. The window opens at 2x
# (--scale 2) so the screenshots show the frame drawn at a whole multiple.
#
#   scripts/keys-check.sh [out-folder]
#     PLINKET_DISPLAY  display number (default 74)
#     PLINKET_GAME     the program (default build/plinket/plinket)
#     PLINKET_TOOL     plinket-tool (default build/plinket-tool)
#
# Fails (exit 1) on a death, a step that changes nothing within 5 s, or an
# exit code other than 0. The player's files go to a scratch folder (--data-dir).
set -uo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/keys-check}
game=${PLINKET_GAME:-build/plinket/plinket}
tool=${PLINKET_TOOL:-build/plinket-tool}
display=:${PLINKET_DISPLAY:-74}
screen_w=2560 screen_h=1440
rm -rf "$out"
mkdir -p "$out"
check=keys-check
source scripts/xvfb_check.sh

# Keys to the window $1: it takes the keyboard focus first (no window manager runs).
keys_to() {
  local w=$1
  shift
  x windowfocus --sync "$w" 2>/dev/null
  x key --delay 80 "$@"
}
# Pixel size of the window $1 as W H.
size_of() { DISPLAY=$display xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }'; }

Xvfb "$display" -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $display"
[ -x "$game" ] || fail "$game is not built (make build)"
# The pointer rests in a corner, away from everything, and never moves again.
x mousemove $((screen_w - 1)) $((screen_h - 1))

DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" --scale 2 --data-dir "$data/files" \
  >"$out/output.txt" 2>&1 &
pid=$!
await_dialog 10 || fail "the intro did not open"
sleep 1.5
shot intro
keys_to "$dialog" space
await_closed 5 || fail "a key did not close the intro"
sleep 3
main_window=$(windows | head -1)
[ -n "$main_window" ] || fail "the game window did not open"
read -r gw gh <<<"$(size_of "$main_window")"
[ "$gw x $gh" = "1600 x 1200" ] || fail "the game window is $gw x $gh at --scale 2, not 1600 x 1200"
shot game-2x

before=$(frame)
keys_to "$main_window" Left Left
sleep 0.3
shot aimed-left
keys_to "$main_window" space
changed_since "$before" || fail "Left Left Space changed nothing"
sleep 0.4
shot fired
sleep 2

# P pauses under the veil, any key goes on.
keys_to "$main_window" p
sleep 1.5
shot paused
keys_to "$main_window" Right
sleep 1

# Played to its end from the keyboard: the aim swung about, Space fires.
shots=0
end=$((SECONDS + 300))
while ! has_dialog; do
  alive || fail "the game died (exit code $code)"
  [ $SECONDS -le $end ] || fail "no game ended within 300 s ($shots shots)"
  turn=$([ $((RANDOM % 2)) = 0 ] && echo Left || echo Right)
  presses=$((RANDOM % 40))
  keys=()
  for _ in $(seq $presses); do keys+=("$turn"); done
  keys_to "$main_window" "${keys[@]}" space 2>/dev/null || true
  shots=$((shots + 1))
  [ $((shots % 15)) = 0 ] && shot "playing-$shots"
  sleep 0.8
done
echo "game ended after $shots shots" >"$out/steps.txt"
sleep 3
shot result
keys_to "$dialog" End $(for _ in $(seq 10); do echo BackSpace; done)
x type --delay 60 "KeyPlayer"
sleep 0.5
shot result-named
# Tab puts the focus ring on OK; Enter files the name wherever the ring is.
keys_to "$dialog" Tab
sleep 0.5
shot result-ring-on-ok
keys_to "$dialog" Return
await_closed 5 || fail "Enter did not close the result dialog"
sleep 2
shot new-game
"$tool" table-dump --game-dir "$(dirname "$game")" "$data/files/table.dat" >"$out/table.txt" 2>&1 ||
  fail "table.dat does not read: $(cat "$out/table.txt")"
grep -q "KeyPlayer" "$out/table.txt" || fail "table.dat does not hold the typed name: $(cat "$out/table.txt")"

# F1 shows the help, Escape closes it.
keys_to "$main_window" F1
await_dialog 5 || fail "F1 showed no help"
sleep 1.5
shot help
keys_to "$dialog" Escape
await_closed 5 || fail "Escape did not close the help"
sleep 1

# F11 fills the screen, the field scaled to fit and centred; F11 again goes back.
keys_to "$main_window" F11
sleep 2
shot fullscreen
read -r fw fh <<<"$(size_of "$main_window")"
[ "$fw x $fh" = "$screen_w x $screen_h" ] || fail "F11 left the window $fw x $fh on a $screen_w x $screen_h screen"
keys_to "$main_window" F11
sleep 2
shot windowed-again
read -r gw gh <<<"$(size_of "$main_window")"
[ "$gw x $gh" = "1600 x 1200" ] || fail "a second F11 left the window $gw x $gh"

# The end: the game ends on SIGTERM as a confirmed quit does.
kill -TERM "$pid"
for _ in $(seq 100); do alive || break; sleep 0.1; done
[ "$pid" = 0 ] || fail "the game did not end within 10 s of SIGTERM"
[ "$code" = 0 ] || fail "the game exited with code $code"
echo "keys-check: passed ($step screenshots in $out)"
