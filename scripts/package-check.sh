#!/usr/bin/env bash
# package-check.sh [STEP...]: the Debian packages built, checked, installed, run
# and removed on this machine, from clean clones of the committed HEAD. It
# installs and removes system packages (root or sudo). Steps, all by default:
#   build      dpkg-buildpackage -us -uc -b in a fresh clone; lintian with no
#              error and no warning but those an override explains
#   install    dpkg -i of every package built; the installed desktop entry and
#              metainfo validated; plinket --version
#   play       the installed game under Xvfb and openbox, started from another
#              folder: its window's WM_CLASS is the entry's StartupWMClass; a
#              screenshot in $OUT/installed-game.png
#   serve      plinket-scores started as its own user without systemctl, answering
#   remove     dpkg -r, then --purge: no file of the packages left behind
#   identical  two builds from clean clones under different HOMEs install
#              byte-identical trees (DESTDIR installs, compared)
# OUT (default /tmp/plinket-package-check) keeps the clones, packages and logs;
# PLINKET_DISPLAY picks the X display (default 73).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse HEAD)
out=${OUT:-/tmp/plinket-package-check}
display=:${PLINKET_DISPLAY:-73}
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(build install play serve remove identical)
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
mkdir -p "$out"

say() { echo "package-check: $*"; }
fail() { echo "package-check: FAILED: $*" >&2; exit 1; }
packages() { sed -n 's/^Package: //p' "$repo/debian/control"; }
has_package() { packages | grep -qx "$1"; }

# A clone of the committed tree, as a fresh machine would get it.
clone() {
  rm -rf "$1"
  git clone -q --no-checkout "$repo" "$1"
  git -C "$1" checkout -q "$commit"
}

step_build() {
  bash "$repo/scripts/install-deps.sh" package
  local src=$out/build/plinket
  rm -rf "$out/build"
  clone "$src"
  say "building the packages of $commit in $src (log: $out/build.log)"
  (cd "$src" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 || fail "dpkg-buildpackage (see $out/build.log)"
  local changes
  changes=$(ls "$out"/build/*.changes)
  # Errors and warnings fail; overrides stand only with their reason beside them.
  lintian --fail-on error,warning --show-overrides "$changes" | tee "$out/lintian.txt" || fail "lintian (see $out/lintian.txt)"
  say "lintian: $(grep -c . "$out/lintian.txt" || true) lines, none an error or warning"
}

debs() {
  for p in $(packages); do ls "$out"/build/"${p}"_*.deb; done
}

step_install() {
  say "installing $(debs | xargs -n1 basename | tr '\n' ' ')"
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $(debs) >"$out/install.log" 2>&1 ||
    fail "installing the packages (see $out/install.log)"
  desktop-file-validate /usr/share/applications/org.example.plinket.desktop || fail "desktop-file-validate"
  appstreamcli validate --pedantic --no-net /usr/share/metainfo/org.example.plinket.metainfo.xml >/dev/null ||
    fail "appstreamcli validate --pedantic"
  local version
  version=$(/usr/games/plinket --version) || fail "plinket --version"
  [ "$version" = "plinket $(dpkg-query -W -f='${Version}' plinket)" ] || fail "plinket --version said '$version'"
  say "installed: $version"
}

step_play() {
  local elsewhere=$out/play
  rm -rf "$elsewhere" && mkdir -p "$elsewhere/data"
  [ ! -e "/tmp/.X11-unix/X${display#:}" ] || fail "display $display is in use: set PLINKET_DISPLAY"
  local pids=()
  trap 'kill "${pids[@]}" 2>/dev/null || true' RETURN
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
  DISPLAY=$display openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
  # From a folder of its own, with a player folder of its own: only the install is read.
  (cd "$elsewhere" && DISPLAY=$display XDG_DATA_HOME=$elsewhere/data SDL_AUDIODRIVER=dummy exec /usr/games/plinket) \
    >"$elsewhere/game.log" 2>&1 &
  local game=$!
  pids+=($game)
  local window
  window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$game" | head -1) ||
    fail "no game window (see $elsewhere/game.log)"
  sleep 2
  DISPLAY=$display import -window root "$out/installed-intro.png"
  # A click on the intro opens the game window, whose board then fills.
  DISPLAY=$display xdotool mousemove --window "$window" 170 190 click 1
  sleep 5
  window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$game" | tail -1)
  DISPLAY=$display import -window root "$out/installed-game.png"
  local class wanted title
  class=$(DISPLAY=$display xprop -id "$window" WM_CLASS | sed 's/.*= //')
  title=$(DISPLAY=$display xprop -id "$window" _NET_WM_NAME | sed 's/.*= //')
  wanted=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.example.plinket.desktop)
  [ "$class" = "\"$wanted\", \"$wanted\"" ] || fail "WM_CLASS is $class, StartupWMClass $wanted"
  # Ended as the desktop ends it: the game in progress is saved.
  kill "$game"
  wait "$game" || true
  [ -s "$elsewhere/data/plinket/save0.dat" ] || fail "the ended game saved nothing (see $elsewhere/game.log)"
  say "the installed game ran from $elsewhere: window $title, WM_CLASS $class; screenshots $out/installed-*.png"
}

step_serve() {
  has_package plinket-scores || { say "serve: no plinket-scores package in debian/control"; return; }
  local unit=/lib/systemd/system/plinket-scores.service
  [ -f "$unit" ] || unit=/usr/lib/systemd/system/plinket-scores.service
  [ -f "$unit" ] || fail "no systemd unit installed"
  id plinket-scores >/dev/null || fail "no user plinket-scores"
  [ "$(stat -c %U /var/lib/plinket-scores)" = plinket-scores ] || fail "/var/lib/plinket-scores is not the server's"
  # The unit's own command, on a port of our own, as the unit's user.
  local port=18740 command
  command=$(sed -n 's/^ExecStart=//p' "$unit" | sed "s/--listen [^ ]*/--listen 127.0.0.1:$port/")
  "${SUDO[@]}" runuser -u plinket-scores -- $command >"$out/serve.log" 2>&1 &
  local server=$!
  local answered=
  for _ in $(seq 50); do
    if curl -fsS -o /dev/null "http://127.0.0.1:$port/" 2>/dev/null; then answered=1; break; fi
    sleep 0.2
  done
  local user
  user=$(ps -o user= -p "$(pgrep -P "$server" -x plinket-scores || echo "$server")" || true)
  "${SUDO[@]}" kill "$server" 2>/dev/null || true
  pkill -TERM -u plinket-scores -x plinket-scores 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  [ -n "$answered" ] || fail "plinket-scores did not answer on port $port (see $out/serve.log)"
  say "plinket-scores answered on port $port, running as ${user:-?}"
}

step_remove() {
  local listed=$out/package-files.txt
  dpkg -L $(packages) | sort -u >"$listed"
  "${SUDO[@]}" dpkg -r $(packages) >"$out/remove.log" 2>&1 || fail "dpkg -r (see $out/remove.log)"
  local left=()
  while read -r f; do
    if [ -e "$f" ] && [ ! -d "$f" ]; then left+=("$f"); fi
  done <"$listed"
  [ ${#left[@]} -eq 0 ] || fail "dpkg -r left ${left[*]}"
  "${SUDO[@]}" dpkg --purge $(packages) >>"$out/remove.log" 2>&1 || fail "dpkg --purge (see $out/remove.log)"
  local stray
  stray=$(find /usr /etc /var /lib /opt -path /var/tmp -prune -o -iname '*plinket*' -print 2>/dev/null || true)
  [ -z "$stray" ] || fail "after --purge: $stray"
  say "removed and purged: no file left behind"
}

# One build of the clone in $1 under HOME=$1, installed into $1/root.
build_and_install() {
  local home=$1
  mkdir -p "$home"
  clone "$home/plinket"
  (cd "$home/plinket" && export HOME=$home XDG_DATA_HOME=$home/.local/share &&
    cmake -S . -B build -C cmake/debian-games.cmake -DPLINKET_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build build -j "$(nproc)" && DESTDIR=$home/root cmake --install build --prefix /usr --strip) \
    >"$home.log" 2>&1 || fail "building in $home (see $home.log)"
  # Every path with its mode and, for files, their bytes.
  (cd "$home/root" && find . -printf '%M %p\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$home.tree"
}

step_identical() {
  bash "$repo/scripts/install-deps.sh" play
  rm -rf "$out/first" "$out/second"
  # One builder has the player files the play step's game saved when it was
  # ended (its settings and the game in progress); the other none.
  mkdir -p "$out/first/.local/share"
  if [ -d "$out/play/data/plinket" ]; then cp -r "$out/play/data/plinket" "$out/first/.local/share/"; fi
  build_and_install "$out/first" &
  local first=$!
  build_and_install "$out/second"
  wait "$first"
  if ! cmp -s "$out/first.tree" "$out/second.tree"; then
    diff "$out/first.tree" "$out/second.tree" | head -20
    fail "the two installs differ"
  fi
  say "two builds under different HOMEs installed the same $(grep -c . "$out/first.tree") lines of tree"
}

for s in "${steps[@]}"; do
  declare -F "step_$s" >/dev/null || { echo "usage: package-check.sh [build|install|play|serve|remove|identical]..." >&2; exit 2; }
  "step_$s"
done
say "all passed: ${steps[*]}"
