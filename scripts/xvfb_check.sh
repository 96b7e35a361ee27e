# The pieces every real-window check shares (sourced, not run): a scratch data
# folder, the clean-up of the game and the X server, failing with the
# screenshots kept, screenshots, the game's windows, waiting for dialogs and
# new frames, and clicks. The check sets `check` (its name), `out` and
# `display` first, and `xvfb` and `pid` once it has started the X server and the game.
data=$(mktemp -d "/tmp/plinket-$check-XXXXXX")

xvfb=0
pid=0
cleanup() {
  # A hung game may never act on SIGTERM: it gets two seconds, then SIGKILL.
  if [ "$pid" != 0 ]; then
    kill "$pid" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
  fi
  [ "$xvfb" != 0 ] && kill "$xvfb" 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT

fail() {
  echo "$check: FAILED: $*" >&2
  echo "screenshots in $out" >&2
  exit 1
}

x() { DISPLAY=$display xdotool "$@"; }
frame() { DISPLAY=$display import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
step=0
snap() {
  step=$((step + 1))
  DISPLAY=$display import -window root "$out/$(printf %02d "$step")-$1.png"
}
shot() {
  snap "$1"
  alive || fail "the game died before screenshot $1 (exit code $code)"
}
code=
alive() {
  if kill -0 "$pid" 2>/dev/null; then return 0; fi
  wait "$pid"
  code=$?
  pid=0
  return 1
}
# The game's visible windows, by X id.
windows() { x search --onlyvisible --pid "$pid" 2>/dev/null | sort; }
main_window=
dialog=

# Clicks at (X, Y) on the screen and waits, up to 5 s, for a new frame; with
# the pointer resting on the spot first, as a player's would.
click() {
  local before
  x mousemove "$1" "$2"
  sleep 0.15
  before=$(frame)
  x click 1
  changed_since "$before" || fail "no new frame within 5 s of the click at ($1, $2)${3:+ ($3)}"
}
changed_since() {
  local end=$((SECONDS + 5))
  while [ $SECONDS -le $end ]; do
    alive || fail "the game died (exit code $code)"
    [ "$(frame)" != "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
# Waits up to $1 seconds for a window other than the game window (or, before
# it is known, for any window); its id goes to $dialog. has_dialog only looks.
has_dialog() {
  local w
  for w in $(windows); do
    if [ "$w" != "$main_window" ]; then dialog=$w; return 0; fi
  done
  return 1
}
await_dialog() {
  local end=$((SECONDS + $1))
  while ! has_dialog; do
    alive || fail "the game died (exit code $code)"
    [ $SECONDS -le $end ] || return 1
    sleep 0.2
  done
}
# Waits up to $1 seconds until the window $dialog has gone.
await_closed() {
  local end=$((SECONDS + $1))
  while [ $SECONDS -le $end ]; do
    alive || fail "the game died (exit code $code)"
    windows | grep -qx "$dialog" || return 0
    sleep 0.2
  done
  return 1
}
