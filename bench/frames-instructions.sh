#!/usr/bin/env bash
# Instructions that the first creation and showing of each frame takes, counted by callgrind
# (the road benchmark's firstShowing under QBENCHMARK's callgrind backend), against another
# build's road benchmark in the same run:
#   bench/frames-instructions.sh other-tst_roadbench
# Counts of instructions do not depend on the machine's load, so a change of a few tenths of
# a percent shows here when wall-clock figures (bench/road.sh) are lost in the noise.
set -euo pipefail
cd "$(dirname "$0")/.."
other=${1:-}
if [ -z "$other" ] || [ ! -x "$other" ]; then
    echo "usage: bench/frames-instructions.sh other-tst_roadbench" >&2
    exit 2
fi
scripts/deps.sh valgrind
cmake --preset release >/dev/null
cmake --build --preset release --target tst_roadbench >/dev/null
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/support/offscreen.json" LANG=en_US.UTF-8 \
       QT_NO_XDG_DESKTOP_PORTAL=1 QT_QPA_PLATFORMTHEME=
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work

# frame name and instructions, one line a frame
count() {
    (cd "$work" && "$1" -callgrind firstShowing 2>/dev/null) |
        awk '/^RESULT/ { match($0, /"[^"]*"/); frame = substr($0, RSTART + 1, RLENGTH - 2) }
             /instruction reads per iteration/ { gsub(",", "", $1); print frame, $1 }'
}
count "$PWD/build/release/tests/quality/tst_roadbench" >"$work/this"
count "$(realpath "$other")" >"$work/other"
printf '%-16s %14s %14s %8s\n' frame this other change
join "$work/this" "$work/other" | awk '{ printf "%-16s %14d %14d %+7.2f%%\n", $1, $2, $3, 100 * ($2 - $3) / $3 }'
