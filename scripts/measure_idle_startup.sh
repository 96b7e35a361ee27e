#!/usr/bin/env bash
# Measures the built game (build/plinket/plinket) on a virtual X display, with
# whatever sound the machine has (none on a build machine):
#
# - start-up: from exec to the first frame the game presents (the intro's),
#   over several runs; a small preloaded library notes the time of the first
#   window-surface update and prints it;
# - idle: the time the game's threads spend on a CPU over 20 s on the playing field at the
#   default speed, after the intro has been clicked away, as a share of one core; and for
#   each thread that ran, its time and its wake-ups a second.
#
# The last two lines are `ratio idle_cpu_percent VALUE` and `ratio startup_ms
# VALUE` (the median), as make bench prints its figures.
#
#   scripts/measure_idle_startup.sh [start-up runs, default 12]
#     PLINKET_DISPLAY  display number (default 98)
#     PLINKET_GAME     the program (default build/plinket/plinket)
#     PLINKET_SHOT     a PNG to save the idle screen to, to see what was measured
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-12}
game=${PLINKET_GAME:-build/plinket/plinket}
display=:${PLINKET_DISPLAY:-98}
[ -x "$game" ] || { echo "$game is not built (make build)" >&2; exit 1; }
work=$(mktemp -d /tmp/plinket-measure-XXXXXX)
xvfb=0
pid=0
cleanup() {
  [ "$pid" != 0 ] && kill -KILL "$pid" 2>/dev/null
  [ "$xvfb" != 0 ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cat > "$work/first_frame.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
/* The first presented frame: its time since PLINKET_T0 (ns since the epoch, set just before exec). */
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  static int (*next)(void*, const void*, int);
  static int seen;
  if (!next) next = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  int result = next(window, rects, count);
  if (!seen) {
    seen = 1;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* t0 = getenv("PLINKET_T0");
    if (t0) {
      long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec - atoll(t0);
      fprintf(stderr, "first-frame-ms %.1f\n", ns / 1e6);
    }
  }
  return result;
}
EOF
cc -shared -fPIC -O2 -o "$work/first_frame.so" "$work/first_frame.c" -ldl || exit 1

# -noreset: as on a desktop, the server lives on between runs; otherwise each
# run after the first would wait for the server to reset after the last exit.
Xvfb "$display" -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A fresh data folder each run, so every start is a first start.
start_game() {
  mkdir -p "$work/data"
  rm -rf "$work/data"/*
  PLINKET_T0=$(date +%s%N) DISPLAY=$display XDG_DATA_HOME=$work/data LD_PRELOAD=$work/first_frame.so \
    "$game" 2>"$work/err.txt" >/dev/null &
  pid=$!
}
stop_game() {
  kill "$pid" 2>/dev/null
  for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=0
}

times=()
for _ in $(seq "$runs"); do
  start_game
  for _ in $(seq 50); do grep -q first-frame-ms "$work/err.txt" 2>/dev/null && break; sleep 0.1; done
  t=$(awk '/first-frame-ms/ {print $2}' "$work/err.txt")
  stop_game
  [ -n "$t" ] && times+=("$t")
done
printf '%s\n' "${times[@]}" | sort -n > "$work/times.txt"
n=$(wc -l < "$work/times.txt")
[ "$n" -gt 0 ] || { echo "no frame was presented" >&2; exit 1; }
median=$(sed -n "$(((n + 1) / 2))p" "$work/times.txt")
echo "start-up to the first frame over $n runs (ms): median $median," \
  "least $(head -1 "$work/times.txt"), most $(tail -1 "$work/times.txt")"

# Idle: the intro (350 x 380, centred) closes at a click; the field then rests.
start_game
sleep 3
DISPLAY=$display xdotool mousemove $(((1024 - 350) / 2 + 175)) $(((768 - 380) / 2 + 190)) click 1
sleep 5
[ -n "${PLINKET_SHOT:-}" ] && DISPLAY=$display import -window root "$PLINKET_SHOT"
# The time its threads spent on a CPU, in ns: utime + stime count whole clock
# ticks (10 ms), a twentieth of a per cent over 20 s, too coarse for the figure.
cpu_ns() {
  local total=0 run _
  for f in /proc/"$pid"/task/*/schedstat; do read -r run _ < "$f" && total=$((total + run)); done
  echo "$total"
}
# Each thread's time on a CPU and the times it was put on one (its wake-ups, near enough).
per_thread() {
  local f
  for f in /proc/"$pid"/task/*; do
    [ -r "$f/schedstat" ] && echo "${f##*/} $(cat "$f/comm" 2>/dev/null | tr ' ' _) $(cat "$f/schedstat")"
  done
}
per_thread > "$work/threads-before.txt"
before=$(cpu_ns)
start=$(date +%s%N)
sleep 20
after=$(cpu_ns)
end=$(date +%s%N)
per_thread > "$work/threads-after.txt"
stop_game
awk -v t0="$start" -v t1="$end" 'NR == FNR { run[$1] = $3; slices[$1] = $5; next }
  ($1 in run) && $5 > slices[$1] {
    printf "idle thread %s (%s): %.2f ms on a CPU, %.1f wake-ups a second\n", $1, $2, ($3 - run[$1]) / 1e6,
      ($5 - slices[$1]) / ((t1 - t0) / 1e9) }' "$work/threads-before.txt" "$work/threads-after.txt"
awk -v a="$before" -v b="$after" -v t0="$start" -v t1="$end" -v median="$median" \
  'BEGIN { idle = (b - a) / (t1 - t0) * 100
           printf "idle on the playing field: %.3f %% of a core (time on a CPU over %.1f s)\n", idle, (t1 - t0) / 1e9
           printf "ratio idle_cpu_percent %.3f\nratio startup_ms %s\n", idle, median }'
