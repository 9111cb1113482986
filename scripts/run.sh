#!/usr/bin/env bash
# Set up, build, and start pigmix (under a virtual X server when no display is present).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ -x build/bin/pigmix ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting pigmix on a virtual X server (xvfb-run)."
    exec xvfb-run -a build/bin/pigmix
  fi
  exec build/bin/pigmix
fi
exec build/bin/pigline 20
