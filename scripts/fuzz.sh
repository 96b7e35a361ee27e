#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*.cpp) with clang and runs each for a
# bounded time. A target starts from its seed corpus in the repository
# (fuzz/corpus/<target>/) and from the game's own generated files named on a
# "// fuzz-seeds: <globs>" line of its source (globs relative to the game
# folder, e.g. clp/*.clp), or, on a "// fuzz-image-records-of: <globs>" line,
# from the image records inside those clip files. Any crash fails the run.
# usage: scripts/fuzz.sh [seconds-each] [target...]
#   FUZZ_MAX_LEN  longest input; by default the largest seed, at least 64 KiB,
#                 so that real files (well past libFuzzer's 4096 bytes) fit.
#   JOBS          build jobs (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift $(( $# >= 1 ? 1 : 0 ))
BUILD=build-fuzz
GAME=$BUILD/plinket
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DPLINKET_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "${JOBS:-4}" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# Little-endian signed integer of $3 bytes at offset $2 of file $1.
int_at() { od -An -td"$3" -j "$2" -N "$3" "$1" | tr -d ' '; }

# The bitmap image records inside clip file $1 (see graphics/clip_file.h),
# copied into folder $2: the image record target starts from real pictures.
carve_image_records() {
  local clip=$1 out=$2 entries i entry offset length
  [ "$(int_at "$clip" 0 4)" = 137 ] || return 0
  entries=$(int_at "$clip" 24 4)
  for ((i = 0; i < entries && i < 4; i++)); do
    entry=$((32 + 12 * i))
    offset=$(int_at "$clip" "$entry" 4)
    length=$(int_at "$clip" $((entry + 4)) 4)
    [ "$(int_at "$clip" $((entry + 8)) 2)" = 1 ] && [ "$offset" -gt 0 ] && [ "$length" -gt 0 ] || continue
    dd if="$clip" of="$out/$(basename "$clip" .clp)-$i.rec" bs=64K iflag=skip_bytes,count_bytes \
      skip="$offset" count="$length" status=none
  done
}

status=0
summary=()
for name in "${targets[@]}"; do
  src=fuzz/$name.cpp
  bin=$BUILD/fuzz/fuzz_$name
  [ -x "$bin" ] || { echo "fuzz $name: no binary $bin"; status=1; continue; }
  work=$BUILD/corpus/$name
  mkdir -p "$work"
  if [ -d "fuzz/corpus/$name" ]; then cp -n "fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true; fi
  globs=$(sed -n 's|^// fuzz-seeds: *||p' "$src")
  generated=0
  for glob in $globs; do
    for f in $GAME/$glob; do
      [ -f "$f" ] || continue
      # Flattened names: clp/Balls/a.clp becomes game-clp_Balls_a.clp.
      rel=${f#"$GAME"/}
      cp -n "$f" "$work/game-${rel//\//_}"
      generated=$((generated + 1))
    done
  done
  for glob in $(sed -n 's|^// fuzz-image-records-of: *||p' "$src"); do
    for f in $GAME/$glob; do
      [ -f "$f" ] || continue
      rel=${f#"$GAME"/}
      mkdir -p "$work/.carve" && carve_image_records "$f" "$work/.carve"
      for r in "$work"/.carve/*.rec; do
        [ -f "$r" ] || continue
        mv "$r" "$work/game-${rel//\//_}-${r##*-}"
        generated=$((generated + 1))
      done
    done
  done
  rmdir "$work/.carve" 2>/dev/null || true
  largest=$(find "$work" -type f -printf '%s\n' | sort -n | tail -1)
  maxlen=${FUZZ_MAX_LEN:-$(( ${largest:-0} > 65536 ? largest : 65536 ))}
  echo "== fuzz $name for ${SECONDS_EACH}s (-max_len=$maxlen, $generated generated seeds)"
  log=$BUILD/$name.log
  if ! SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$bin" -max_total_time="$SECONDS_EACH" -max_len="$maxlen" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work" > "$log" 2>&1; then
    echo "fuzz $name FAILED:"; tail -40 "$log"; status=1
    summary+=("$name: FAILED")
  else
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    summary+=("$name: ${runs:-?} runs, corpus $(find "$work" -type f | wc -l) files")
  fi
done
echo "== fuzz summary (${SECONDS_EACH}s each)"
printf '  %s\n' "${summary[@]}"
exit $status
