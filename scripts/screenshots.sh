#!/usr/bin/env bash
# Takes the README's screenshots on a desktop of their own (Xvfb with the openbox window
# manager), window frames included: scripts/screenshots.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
scripts/deps.sh xvfb openbox x11-utils
cmake --preset default >/dev/null
cmake --build --preset default --target tvl98-tour >/dev/null
LANG=en_US.UTF-8 QT_QPA_PLATFORMTHEME= tests/desktop/desktop.sh build/default/tests/tour/tvl98-tour "$out"
