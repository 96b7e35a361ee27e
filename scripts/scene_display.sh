# Sourced by the scene scripts: a virtual X display with the scene program on
# it, stopped when the script ends, and the two helpers the scripts drive it
# with: `shot NAME` saves a numbered screenshot in $out, `x ...` is xdotool.
# Expects $out; PLINKET_DISPLAY picks the display (default 97).
display=:${PLINKET_DISPLAY:-97}
scene_pids=()
scene_cleanup() { :; }
trap 'kill "${scene_pids[@]}" 2>/dev/null || true; scene_cleanup' EXIT

# start_scene PROGRAM [ARGS...]: its output goes to $out/reports.txt.
start_scene() {
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  scene_pids+=($!)
  sleep 0.5
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$@" > "$out/reports.txt" &
  scene_pids+=($!)
  sleep 1
}

step=0
shot() {
  step=$((step + 1))
  DISPLAY=$display import -window root "$out/$(printf %02d "$step")-$1.png"
}
x() { DISPLAY=$display xdotool "$@"; }
