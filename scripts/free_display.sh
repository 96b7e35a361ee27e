# Sourced by the real-window checks that run as tests: `display` is
# PLINKET_DISPLAY's number, else the first free one from 72; `need_tools
# TOOL...` fails the check (its `fail`) for a tool that is not installed.
if [ -n "${PLINKET_DISPLAY:-}" ]; then
  number=$PLINKET_DISPLAY
else
  number=72
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
fi
display=:$number
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
  done
}
