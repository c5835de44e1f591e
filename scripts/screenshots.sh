#!/usr/bin/env bash
# Takes the README's screenshots anew, from the release build, on a desktop of their own
# (Xvfb with the openbox window manager, as the desktop check has it), window frames
# included: scripts/screenshots.sh [output folder]. The check docs_screenshots_current
# (ctest --preset release -L desktop) fails when docs/screenshots is not what this takes.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
scripts/deps.sh xvfb openbox x11-utils dbus-daemon
cmake --preset release >/dev/null
cmake --build --preset release --target tvl98-tour >/dev/null
LANG=en_US.UTF-8 QT_NO_XDG_DESKTOP_PORTAL=1 QT_QPA_PLATFORMTHEME= \
    tests/desktop/desktop.sh build/release/tests/tour/tvl98-tour "$out"
