#!/usr/bin/env bash
# Installs the Debian packages a purpose needs: `install-deps.sh [play|test|package]`.
#   play     build the game and its pictures and sounds (make run)
#   test     everything the build, the tests, the benchmarks and the checks under
#            Xvfb need (make test, CI; the default)
#   package  the test set and the Debian packaging tools (scripts/package-check.sh)
# Only missing packages are installed, so a ready machine pays nothing.
set -euo pipefail

PLAY_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-liberation2
  libcairo2-dev
  xdg-utils
  # the score server is configured with the game: its libraries
  libsqlite3-dev libpq-dev libcpp-httplib-dev libssl-dev
)

PACKAGES=(
  "${PLAY_PACKAGES[@]}"
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang
  xvfb xdotool imagemagick x11-utils x11-xkb-utils openbox
  desktop-file-utils appstream
  libsqlite3-dev libpq-dev
  postgresql
  libcpp-httplib-dev libssl-dev
  chromium curl
)

PACKAGING_PACKAGES=(
  "${PACKAGES[@]}"
  debhelper dpkg-dev fakeroot lintian
)

case "${1:-test}" in
  play) PACKAGES=("${PLAY_PACKAGES[@]}") ;;
  test) ;;
  package) PACKAGES=("${PACKAGING_PACKAGES[@]}") ;;
  *) echo "usage: install-deps.sh [play|test|package]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq || true
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
