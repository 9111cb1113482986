#!/usr/bin/env bash
# Picks a pixel of a window painted a known colour on a real X server (Xvfb), through the
# screen picker's overlay, with the pointer moved and clicked by xdotool; then the same with Esc.
# Usage: check_screen_picker.sh <screen_picker_probe>
set -euo pipefail
probe=$1
# Always on a server of its own: the pointer of a real desktop is never moved.
if [ -z "${PIGMIX_IN_XVFB:-}" ]; then
  PIGMIX_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT

run() {  # run <colour> <xdotool action...>
  local colour=$1; shift
  : >"$out"
  QT_QPA_PLATFORM=xcb "$probe" "$colour" >"$out" 2>/dev/null &
  local pid=$!
  for _ in $(seq 200); do grep -q '^ready' "$out" && break; sleep 0.1; done
  xdotool mousemove 300 275 "$@"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" || true
  tail -n 1 "$out"
}

status=0
got=$(run '#3c8dbc' click 1)
echo "click: $got"
[ "$got" = "picked #3c8dbc" ] || status=1
got=$(run '#d2691e' key Escape)
echo "Esc: $got"
[ "$got" = "cancelled" ] || status=1
exit $status
