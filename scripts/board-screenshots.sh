#!/usr/bin/env bash
# Screenshots of the score server's boards in a headless Chromium, at a
# desktop width (1280) and a phone's (390), over a board filled with results
# sent the way the game sends them (plinket-tool score-encode).
# usage: scripts/board-screenshots.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
out=${2:-$build/board-screenshots}
mkdir -p "$out"
work=$(mktemp -d /tmp/plinket-boards-XXXXXX)
server=0
cleanup() {
  [ "$server" != 0 ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || { echo "board-screenshots: chromium is not installed (scripts/install-deps.sh)" >&2; exit 1; }

"$build/plinket-scores" --listen 127.0.0.1:0 --data-folder "$work/board" --results-per-minute 0 \
  --database "sqlite:$work/board.sqlite" 2>"$work/server.log" &
server=$!
for _ in $(seq 100); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
port=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.log")
[ -n "$port" ] || { echo "board-screenshots: plinket-scores did not start" >&2; exit 1; }
base=http://127.0.0.1:$port

# The game's names are Latin-1 bytes.
send() {
  local address
  address=$("$build/plinket-tool" score-encode "$1" "$2" "$(printf '%s' "$3" | iconv -f UTF-8 -t LATIN1)")
  curl -sS -o /dev/null "$base${address#*127.0.0.1:8740}"
}
i=0
for name in Ann Bo "Cy <b>bold</b>" "Dörte Müller" "A very long name that goes on and on until sixty-four characters" \
    Eve Fay Gus Hal Ivy Jo Kim Lu Max Ned Ola Pia Quin Rex Sue; do
  i=$((i + 1))
  send $((90000 - i * 3217)) 2 "$name"
  send $((40000 - i * 1111)) 1 "$name"
  [ $((i % 3)) = 0 ] && send $((150000 - i * 4999)) 3 "$name"
done
# The sender's view: a result just sent, marked.
location=$(curl -sS -o /dev/null -w '%{redirect_url}' "$base$("$build/plinket-tool" score-encode 61000 2 'You, just now' | sed 's|^http://[^/]*||')")

shoot() {
  "$browser" --headless=new --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
    --user-data-dir="$work/chromium" --window-size="$2" --screenshot="$out/$1.png" "$3" >/dev/null 2>&1
  echo "$out/$1.png"
}
shoot home-1280 1280,1400 "$base/"
shoot expert-week-1280 1280,1000 "${location%%#*}"
shoot expert-marked-1280 1280,700 "$location"
shoot expert-week-390 390,1100 "$location"
shoot master-390 390,900 "$base/scores/master"
shoot refused-390 390,500 "$base/cgi-bin/gameres.pl?g=plk&e=123045"
