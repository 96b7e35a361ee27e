# Sourced by the real-window checks that run as tests. `start_xvfb ARGS...`
# starts Xvfb with ARGS on PLINKET_DISPLAY's number, else on a number the server
# picks itself (-displayfd), so checks that ctest runs side by side never take
# one display; it sets `display` and `xvfb` and returns once the server answers.
# `need_tools TOOL...` fails the check (its `fail`) for a tool not installed.
start_xvfb() {
  if [ -n "${PLINKET_DISPLAY:-}" ]; then
    display=:$PLINKET_DISPLAY
    Xvfb "$display" "$@" >/dev/null 2>&1 &
    xvfb=$!
  else
    local chosen
    chosen=$(mktemp /tmp/plinket-display-XXXXXX)
    Xvfb -displayfd 3 "$@" 3>"$chosen" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$chosen" ] && break; sleep 0.1; done
    display=:$(tr -dc 0-9 < "$chosen")
    rm -f "$chosen"
    [ "$display" != : ] || fail "Xvfb chose no display"
  fi
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $display"
}
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
  done
}
