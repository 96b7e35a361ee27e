#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the screenshot scripts need.
# Only missing packages are installed, so a ready machine pays nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-liberation2
  libcairo2-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang
  xvfb xdotool imagemagick x11-utils openbox
  desktop-file-utils appstream
  libsqlite3-dev libpq-dev
  postgresql
  libcpp-httplib-dev libssl-dev
  chromium curl
)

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
