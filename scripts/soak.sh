#!/usr/bin/env bash
# Soak: whole games on the real game code under AddressSanitizer, UBSan and
# LeakSanitizer, every skill with effects on and off, the game's invariants
# checked after every tick (bench/autoplay_driver.h).
#
#   scripts/soak.sh [GAMES per configuration] [SEED] [PARALLEL]
#
# SOAK_CONFIGS="skill:effects:games ..." picks the configurations and their own
# game counts instead (a Novice game lasts about eight times a Master one).
#
# Needs the sanitizer build (make build SANITIZE=1). Prints one line per
# configuration (games, ticks, wins, losses, violations, sanitizer reports,
# resident memory early and at the end, time) and fails when any run broke an
# invariant, drew a sanitizer report or exited with another code than 0.
# Each run's output stays in $SOAK_DIR (default a new temporary folder).
set -u
games=${1:-20}
seed=${2:-$(date +%s)}
parallel=${3:-4}
here=$(cd "$(dirname "$0")/.." && pwd)
autoplay=${AUTOPLAY:-$here/build-sanitize/autoplay}
out=${SOAK_DIR:-$(mktemp -d /tmp/plinket-soak.XXXXXX)}
mkdir -p "$out"
[ -x "$autoplay" ] || { echo "soak: $autoplay not built (make build SANITIZE=1)" >&2; exit 2; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Leaks are checked at exit; halting on the first error keeps the report readable.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One configuration: its output, its exit code and its memory samples.
run_one() {
  local skill=$1 effects=$2 games=$3 name="skill$1-effects$2"
  local log="$out/$name.log" rss="$out/$name.rss"
  local start end pid rc
  start=$(date +%s)
  "$autoplay" --games "$games" --seed "$seed" --skill "$skill" --effects "$effects" >"$log" 2>&1 &
  pid=$!
  : >"$rss"
  # Resident memory every two seconds: a leak the sanitizer cannot see (a
  # list that only grows) shows as a rising line.
  while kill -0 "$pid" 2>/dev/null; do
    awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null >>"$rss"
    sleep 2
  done
  wait "$pid"
  rc=$?
  end=$(date +%s)
  echo "$rc $((end - start))" >"$out/$name.rc"
}
export -f run_one
export seed autoplay out

configs=()
if [ -n "${SOAK_CONFIGS:-}" ]; then
  for c in $SOAK_CONFIGS; do configs+=("${c//:/ }"); done
else
  for skill in 0 1 2; do for effects in 1 0; do configs+=("$skill $effects $games"); done; done
fi
printf '%s\n' "${configs[@]}" | xargs -P "$parallel" -L 1 bash -c 'run_one $0 $1 $2'

failed=0
printf '%-16s %6s %10s %5s %6s %10s %8s %12s %12s %6s %3s\n' \
  configuration games ticks wins losses violations reports rss_early_kB rss_end_kB secs rc
for c in "${configs[@]}"; do
  set -- $c
  name="skill$1-effects$2"
  log="$out/$name.log"
  read -r rc secs <"$out/$name.rc"
  line=$(grep '^games=' "$log" | tail -1)
  field() { echo "$line" | tr ' ' '\n' | awk -F= -v k="$1" '$1 == k {print $2}'; }
  reports=$(grep -c -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log")
  samples=$(wc -l <"$out/$name.rss")
  early=$(sed -n "$(( samples / 10 + 1 ))p" "$out/$name.rss")
  last=$(tail -1 "$out/$name.rss")
  printf '%-16s %6s %10s %5s %6s %10s %8s %12s %12s %6s %3s\n' "$name" "$(field games)" "$(field ticks)" \
    "$(field wins)" "$(field losses)" "$(field violations)" "$reports" "${early:--}" "${last:--}" "$secs" "$rc"
  if [ "$rc" != 0 ] || [ "$reports" != 0 ] || [ -z "$line" ] || [ "$(field violations)" != 0 ]; then failed=1; fi
done
echo "seed $seed, logs in $out"
[ "$failed" = 0 ] && echo "soak: clean" || echo "soak: FAILED (see the logs)"
exit "$failed"
