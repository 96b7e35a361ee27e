#!/usr/bin/env bash
# Builds the ThreadSanitizer build (build-tsan/) and runs each program below in
# it; any race report fails the run. Add a program with one more RUNS line
# (a path inside build-tsan/ and its arguments). The test programs repeat, since
# a race between the frame clock and the main thread shows only in some runs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-tsan
RUNS=(
  "tests/test_engine --gtest_repeat=${TSAN_REPEAT:-20}"
  "tests/test_platform --gtest_repeat=${TSAN_REPEAT:-20}"
  "tests/test_sound --gtest_repeat=${TSAN_SOUND_REPEAT:-5}"
  "tests/test_score_store --gtest_repeat=${TSAN_STORE_REPEAT:-5}"
  "tests/test_app --gtest_filter=PlayTest.*:FloodTest.*"
  "autoplay --games ${TSAN_GAMES:-5} --seed ${TSAN_SEED:-15}"
)
cmake -S . -B "$BUILD" -DPLINKET_TSAN=ON >/dev/null
cmake --build "$BUILD" -j "${JOBS:-4}" >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The whole program with its real frame clock while the main thread is flooded with input.
export PLINKET_FLOOD_SECONDS=${PLINKET_FLOOD_SECONDS:-30}
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
status=0
for run in "${RUNS[@]}"; do
  read -r -a argv <<<"$run"
  log=$BUILD/tsan-$(basename "${argv[0]}").log
  echo "== tsan $run"
  if "$BUILD/${argv[0]}" "${argv[@]:1}" >"$log" 2>&1; then
    tail -1 "$log"
  else
    echo "tsan $run FAILED (exit $?):"; grep -A30 -m1 'WARNING: ThreadSanitizer' "$log" || tail -30 "$log"
    status=1
  fi
done
exit $status
