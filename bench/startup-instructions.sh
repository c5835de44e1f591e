#!/usr/bin/env bash
# Instructions that tvl98 runs from process start until it waits for the user with its
# welcome screen, counted by callgrind, against another build of the program in the same run:
#   bench/startup-instructions.sh other-tvl98 [seconds]
# Counts of instructions do not depend on the machine's load, so a small difference between
# two builds shows here when wall-clock medians (bench/startup.sh) are lost in the noise.
# Each program runs under Xvfb until the given time (default 20 s, ample under callgrind) has
# passed; it is then idle in its event loop, and SIGINT ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
other=${1:-}
seconds=${2:-20}
if [ -z "$other" ] || [ ! -x "$other" ]; then
    echo "usage: bench/startup-instructions.sh other-tvl98 [seconds]" >&2
    exit 2
fi
scripts/deps.sh xvfb valgrind
cmake --preset release >/dev/null
cmake --build --preset release --target tvl98 tvl98-print >/dev/null

. scripts/xvfb.sh
bench_display

# The instruction count of the program's own process (not of any process it starts).
count() {
    local log=$work/$1.log
    timeout -s INT "$seconds" valgrind --tool=callgrind --callgrind-out-file="$work/$1.%p" "$2" \
        >/dev/null 2>"$log" || true
    local pid
    pid=$(sed -n 's/^==\([0-9]*\)== Command: .*/\1/p' "$log" | head -n 1)
    sed -n "s/^==$pid== Collected : \([0-9]*\)/\1/p" "$log"
}
this=$(count this build/release/tvl98)
that=$(count other "$other")
printf '%-8s %14s\n' program instructions
printf '%-8s %14s\n' tvl98 "$this" other "$that"
awk -v a="$this" -v b="$that" 'BEGIN { printf "ratio tvl98 / other: %.4f\n", a / b }'
