#!/usr/bin/env bash
# Takes the README's screenshots under Xvfb: scripts/screenshots.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
scripts/deps.sh xvfb
cmake --preset default >/dev/null
cmake --build --preset default --target tvl98-tour >/dev/null
display=:$((600 + RANDOM % 300))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 build/default/tests/tour/tvl98-tour "$out"
