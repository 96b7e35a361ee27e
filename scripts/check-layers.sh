#!/usr/bin/env bash
# The folders of src/ in layers, lowest first: platform, base, engine and
# graphics (one layer), controls, sound and persist (side by side), dialogs,
# game, app; beside them the score server, which may know platform, base and
# persist only. A folder may know only its own layer and those below. Fails on
#   - an #include of a file in a higher folder (or in a side-by-side one),
#   - a forward declaration (class X; or struct X;) of a type defined in one,
#   - with ARCHIVE_DIR, a symbol a layer's library needs from a higher layer's.
# The libraries are linked lowest last, so such a call fails the link anyway;
# naming it here says where it is.
# Usage: check-layers.sh SOURCE_ROOT [ARCHIVE_DIR]  (SOURCE_ROOT holds src/)
set -uo pipefail

root=${1:?source root}
archives=${2:-}
src=$root/src

rank() {
  case $1 in
    platform) echo 0 ;;
    base) echo 1 ;;
    engine | graphics) echo 2 ;;
    controls) echo 3 ;;
    sound | persist) echo 4 ;;
    dialogs) echo 5 ;;
    game) echo 6 ;;
    app) echo 7 ;;
    server) echo 8 ;;
    *) echo -1 ;;
  esac
}

# May a file in folder `from` know folder `to`?
may_know() {
  local from=$1 to=$2 rf rt
  [ "$from" = "$to" ] && return 0
  if [ "$from" = server ]; then
    case $to in platform | base | persist) return 0 ;; esac
    [ "$(rank "$to")" -lt 0 ] && return 0
    return 1
  fi
  rf=$(rank "$from")
  rt=$(rank "$to")
  [ "$rt" -lt 0 ] && return 0  # not a layer folder (a system header's path)
  [ "$rt" -lt "$rf" ] && return 0
  [ "$rt" -eq "$rf" ] && [ "$rf" -eq 2 ] && return 0  # engine and graphics are one layer
  return 1
}

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

folders=()
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  [ "$(rank "$folder")" -ge 0 ] && folders+=("$folder")
done

# Where each type is defined: "Name folder" lines.
definitions=$(
  for folder in "${folders[@]}"; do
    grep -hoE '^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*([[:space:]]+final)?[[:space:]]*[:{]' \
      $(find "$src/$folder" -name '*.h' -o -name '*.cpp') 2>/dev/null |
      sed -E 's/^[[:space:]]*(class|struct)[[:space:]]+([A-Za-z0-9_]+).*/\2/' |
      sed "s/\$/ $folder/"
  done | sort -u
)

for folder in "${folders[@]}"; do
  while IFS= read -r file; do
    rel=${file#"$root"/}
    while IFS=: read -r line target; do
      if ! may_know "$folder" "$target"; then
        fault "$rel:$line: upward include of $target/"
      fi
    done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$file" |
      sed -E 's/^([0-9]+):.*"([a-z_]+)\/$/\1:\2/')
    while IFS=: read -r line name; do
      # A name defined both within reach and above is taken for the one within reach.
      known=0
      above=""
      while read -r definedIn; do
        [ -n "$definedIn" ] || continue
        if may_know "$folder" "$definedIn"; then known=1; else above=$definedIn; fi
      done < <(awk -v n="$name" '$1 == n { print $2 }' <<<"$definitions")
      if [ "$known" -eq 0 ] && [ -n "$above" ]; then
        fault "$rel:$line: upward forward declaration of $name (defined in $above/)"
      fi
    done < <(grep -noE '^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*;' "$file" |
      sed -E 's/^([0-9]+):[[:space:]]*(class|struct)[[:space:]]+([A-Za-z0-9_]+).*/\1:\3/')
  done < <(find "$src/$folder" \( -name '*.h' -o -name '*.cpp' \) | sort)
done

if [ -n "$archives" ]; then
  # Each layer's library and the symbols it defines.
  declare -A defines
  layers=(platform base engine controls sound persist dialogs game app)
  for layer in "${layers[@]}"; do
    lib=$archives/libplinket_$layer.a
    if [ ! -e "$lib" ]; then
      fault "$lib: missing"
      continue
    fi
    defines[$layer]=$(nm -g --defined-only "$lib" 2>/dev/null | awk 'NF == 3 && $2 ~ /[TDBR]/ { print $3 }' | sort -u)
  done
  for layer in "${layers[@]}"; do
    lib=$archives/libplinket_$layer.a
    [ -e "$lib" ] || continue
    needs=$(nm -g --undefined-only "$lib" 2>/dev/null | awk '{ print $NF }' | sort -u)
    for higher in "${layers[@]}"; do
      may_know "$layer" "$higher" && continue
      while read -r symbol; do
        [ -n "$symbol" ] && fault "libplinket_$layer.a: needs $(c++filt "$symbol") from libplinket_$higher.a"
      done < <(comm -12 <(echo "$needs") <(echo "${defines[$higher]}"))
    done
  done
fi

if [ "$faults" -gt 0 ]; then
  echo "$faults layering fault(s)"
  exit 1
fi
echo "layers: every folder knows only its own layer and those below"
