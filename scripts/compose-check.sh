#!/usr/bin/env bash
# End to end: dead keys and the compose key type Latin-1 letters into the
# result dialog's name box of the real scene (build/dialogs_demo) under Xvfb,
# with a US international keyboard whose right Alt composes; the name filed in
# the best scores must hold exactly those letters.
# usage: scripts/compose-check.sh BUILD_DIR
#   PLINKET_DISPLAY  display number (default: one Xvfb picks)
#   XCOMPOSEFILE     a compose table to type with instead of the locale's
set -uo pipefail

build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d /tmp/plinket-compose-XXXXXX)
xvfb=0 scene=0
cleanup() {
  [ "$scene" != 0 ] && kill "$scene" 2>/dev/null
  [ "$xvfb" != 0 ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "compose-check: FAILED: $*" >&2
  exit 1
}
source "$(dirname "$0")/free_display.sh"
need_tools Xvfb xdotool xdpyinfo setxkbmap

start_xvfb -screen 0 1024x768x24 -nolisten tcp
DISPLAY=$display setxkbmap -layout us -variant intl -option compose:ralt || fail "no keyboard layout on $display"

x() { DISPLAY=$display xdotool "$@"; }
# The keys pressed, each with the Latin-1 letter it must type (octal); a dead
# key before a letter with no Latin-1 accented form types nothing.
sequences=(
  "Multi_key e apostrophe|\351"
  "dead_acute a|\341"
  "Multi_key a e|\346"
  "dead_diaeresis u|\374"
  "Multi_key o slash|\370"
  "dead_cedilla c|\347"
  "dead_tilde n|\361"
  "dead_acute w|"
  "x|x"
)

(cd "$build" && unset SDL_VIDEODRIVER && DISPLAY=$display XDG_DATA_HOME=$work/data LC_ALL=C.UTF-8 \
  SDL_AUDIODRIVER=dummy exec ./dialogs_demo) >"$work/scene.txt" 2>&1 &
scene=$!
for _ in $(seq 100); do [ -n "$(x search --onlyvisible --pid "$scene" 2>/dev/null)" ] && break; sleep 0.1; done
sleep 0.5
# The stand-in game window is centred: its client starts at (112, 84); R opens the result dialog
# (336 x 510, at (344, 129)) with the name box focused.
x mousemove 300 300 click 1
sleep 0.2
x key r
for _ in $(seq 100); do [ "$(x search --onlyvisible --pid "$scene" 2>/dev/null | wc -l)" = 2 ] && break; sleep 0.1; done
sleep 1
for _ in $(seq 20); do x key BackSpace; done
expected=
for sequence in "${sequences[@]}"; do
  keys=${sequence%%|*}
  for key in $keys; do x key "$key"; sleep 0.05; done
  expected+=${sequence#*|}
done
sleep 0.3
x mousemove $((344 + 110)) $((129 + 440)) click 1   # OK
for _ in $(seq 50); do [ -s "$work/data/plinket/table.dat" ] && break; sleep 0.1; done
x key Escape
"$build/plinket-tool" table-dump --game-dir "$build/plinket" "$work/data/plinket/table.dat" > "$work/table.txt" ||
  fail "no best scores were filed"
typed=$(cut -f2 "$work/table.txt" | head -1)
want=$(printf "$expected")
[ "$typed" = "$want" ] || fail "typed $(printf %s "$typed" | od -An -c | tr -s ' '), wanted $(printf %s "$want" | od -An -c | tr -s ' ')"
echo "compose-check: dead keys and compose typed $(printf %s "$typed" | iconv -f latin1 -t utf-8)"
