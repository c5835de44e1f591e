#!/usr/bin/env bash
# The road benchmark: first creation and showing of each frame, a recalculation on every
# factor frame, a pointer move over the medal board and FillResults, each against one
# 60 Hz frame (16 ms), in the release build. Prints the table of figures.
#   bench/road.sh
# Timings depend on what else the machine is doing, so this is not part of ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tst_roadbench >/dev/null
ctest --preset release -R tst_roadbench --output-on-failure -V | sed -n 's/^[0-9]*: //p' | grep -E '^\||^(PASS|FAIL)' || true
ctest --preset release -R tst_roadbench >/dev/null
