#!/usr/bin/env bash
# Installs what is missing (Debian packages only), then configures and builds into build/.
# Safe to run again: installed packages are skipped and the build is incremental.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev libxcb1-dev
  fonts-ipafont-gothic
  xvfb xauth xdotool imagemagick faketime dbus-daemon
  python3
  chromium
  desktop-file-utils appstream librsvg2-bin man-db dpkg-dev file lintian x11-utils
  gimp
  python3-tinycss2 python3-numpy libjs-bootstrap5 sphinx-rtd-theme-common
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
