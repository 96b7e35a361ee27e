#!/usr/bin/env bash
# End to end: the real game under Xvfb sends its best result to a running
# plinket-scores, through a browser opener that fetches the address with curl
# and follows the redirect, as a browser would; the board then shows the name.
# usage: scripts/score-send-e2e.sh BUILD_DIR [OUT_DIR]
#   PLINKET_DISPLAY  display number (default: one Xvfb picks)
set -uo pipefail

build=$(cd "${1:?build folder}" && pwd)
out=${2:-$build/score-send-e2e}
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d /tmp/plinket-e2e-XXXXXX)
name='E2E <Tester> & Co'

server=0 xvfb=0 game=0
cleanup() {
  [ "$game" != 0 ] && kill "$game" 2>/dev/null && sleep 0.5 && kill -KILL "$game" 2>/dev/null
  [ "$server" != 0 ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  [ "$xvfb" != 0 ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "score-send-e2e: FAILED: $*" >&2
  [ -f "$work/server.log" ] && cp "$work/server.log" "$out/"
  exit 1
}
source "$(dirname "$0")/free_display.sh"
need_tools Xvfb xdotool curl import xdpyinfo


# The board, on a free port, with its own data folder.
"$build/plinket-scores" --listen 127.0.0.1:0 --data-folder "$work/board" \
  --database "sqlite:$work/board.sqlite" 2>"$work/server.log" &
server=$!
for _ in $(seq 100); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
port=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.log")
[ -n "$port" ] || fail "plinket-scores did not start"

# A copy of the built game whose plinket.cfg names that board, and a best
# result already filed under Novice, as the result dialog would file it.
cp -r "$build/plinket" "$work/game"
echo "score_page_host = http://127.0.0.1:$port" > "$work/game/plinket.cfg"
XDG_DATA_HOME=$work/data "$build/plinket-tool" file-result --game-dir "$work/game" "$name" 1 31415 >/dev/null ||
  fail "plinket-tool could not file the result"

# The browser opener: fetch, follow the 303, keep the page and where it ended.
mkdir -p "$work/bin"
cat > "$work/bin/xdg-open" <<SHIM
#!/bin/sh
curl -sS -L -o "$work/page.html" -w '%{http_code} %{url_effective}\n' "\$1" > "$work/opened.tmp" 2>&1
mv "$work/opened.tmp" "$work/opened.txt"
SHIM
chmod +x "$work/bin/xdg-open"

start_xvfb -screen 0 1024x768x24 -nolisten tcp

x() { DISPLAY=$display xdotool "$@"; }
# Windows are centred on the 1024 x 768 screen; the game window is 800 x 600.
click() { x mousemove "$1" "$2"; sleep 0.2; x click 1; }
on_dialog() { click $(((1024 - $1) / 2 + $3)) $(((768 - $2) / 2 + $4)); }
ids() { x search --onlyvisible --pid "$game" 2>/dev/null | sort; }
windows() { ids | wc -l; }
await_windows() {
  for _ in $(seq 100); do [ "$(windows)" = "$1" ] && return 0; sleep 0.2; done
  return 1
}

(unset SDL_VIDEODRIVER; DISPLAY=$display XDG_DATA_HOME=$work/data PATH="$work/bin:$PATH" \
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$work/game/plinket") >"$out/game.txt" 2>&1 &
game=$!
await_windows 1 || fail "the intro did not open"
intro=$(ids)
sleep 1.5
# The intro closes at a click; the game window (another window) follows.
for _ in $(seq 100); do
  [ "$(ids)" = "$intro" ] || break
  on_dialog 350 380 175 190
  sleep 1
done
await_windows 1 && [ "$(ids)" != "$intro" ] || fail "the game window did not open"
sleep 2
# The best scores button, pressed again while a slow build has not taken it.
for _ in 1 2 3; do
  click $((112 + 735)) $((84 + 132))
  await_windows 2 && break
done
[ "$(windows)" = 2 ] || fail "the best scores did not open"
sleep 2
DISPLAY=$display import -window root "$out/01-scores.png"
on_dialog 336 540 59 458            # Send
for _ in $(seq 100); do [ -f "$work/opened.txt" ] && break; sleep 0.1; done
DISPLAY=$display import -window root "$out/02-sent.png"
[ -f "$work/opened.txt" ] || fail "the game opened no address"
read -r status landed < "$work/opened.txt"
echo "opened: $status $landed"
[ "$status" = 200 ] || fail "the board answered $status"
case $landed in
  "http://127.0.0.1:$port/scores/novice?period=week&mark="*) ;;
  *) fail "the redirect ended at $landed" ;;
esac
escaped='E2E &lt;Tester&gt; &amp; Co'
grep -qF "$escaped" "$work/page.html" || fail "the marked board does not show the name"
grep -qF "#1 of 1 on Novice this week" "$work/page.html" || fail "the board does not mark the result"
curl -sS "http://127.0.0.1:$port/scores/novice" | grep -qF "$escaped" || fail "the board does not show the name"
grep -q '"GET /cgi-bin/gameres.pl (' "$work/server.log" || fail "the server logged no result"
cp "$work/page.html" "$out/board.html"
echo "score-send-e2e: the game's result is on the board ($out)"
