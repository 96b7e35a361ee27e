# Sourced by the scripts that drive a program under a virtual X display:
#   xvfb_start DISPLAY-NUMBER OUT-FOLDER   starts Xvfb (1024 x 768) and notes the folder for shots
#   xvfb_track PID                          a process to stop at the end
#   shot NAME                               saves OUT/NN-NAME.png of the whole screen
#   x ARGS...                               xdotool on the display
# Everything started goes at exit, by its own pid, and is waited for.
xvfb_pids=()
step=0
xvfb_stop() {
  local pid
  for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Gone before the next script takes the same display.
  for pid in "${xvfb_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
xvfb_track() { xvfb_pids=("$1" "${xvfb_pids[@]}"); }
xvfb_start() {
  display=:$1
  shots=$2
  mkdir -p "$shots"
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  xvfb_track $!
  trap xvfb_stop EXIT
  local tries
  for tries in $(seq 50); do
    if DISPLAY=$display xdpyinfo >/dev/null 2>&1; then break; fi
    sleep 0.1
  done
}
shot() {
  step=$((step + 1))
  DISPLAY=$display import -window root "$shots/$(printf %02d "$step")-$1.png"
}
x() { DISPLAY=$display xdotool "$@"; }
