#!/usr/bin/env bash
# The first and second call of ./run and ./test from fresh clones of this tree's last commit
# (or of the commit given), each held to two cores (taskset), as a newcomer meets them; the
# Debian packages must be installed already (call ./test once before). Prints wall-clock and
# CPU time (user + sys, which depends less on what else the machine is doing) of each call.
#   bench/firsttest.sh [cores [commit]]   (default cores 0,1; the clones are removed afterwards)
# Set TVL_FIRSTTEST=test or run to measure one command only. ./run is called with --version,
# so that the program, once built, answers and ends.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=${1:-0,1}
commit=$(git rev-parse --short "${2:-HEAD}")
which=${TVL_FIRSTTEST:-run test}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# timed <label> <command...>: runs the command in the clone and prints one line of figures.
timed() {
    local label=$1
    shift
    local status=0
    /usr/bin/time -f 'times %e %U %S' -o "$work/time" taskset -c "$cores" "$@" >"$work/$label.log" 2>&1 || status=$?
    read -r _ wall user sys < <(grep '^times ' "$work/time")
    awk -v l="$label" -v w="$wall" -v u="$user" -v s="$sys" -v st="$status" 'BEGIN {
        printf "%-12s wall %4d min %02d s (%6.1f s)   CPU %5.1f min (user %.0f s + sys %.0f s)%s\n",
            l, w / 60, w % 60, w, (u + s) / 60, u, s, st ? "   FAILED, exit " st : "" }'
    [ "$status" -eq 0 ] || tail -n 30 "$work/$label.log" >&2
}

echo "commit $commit, cores $cores, $(nproc) cores on the machine, load $(cut -d' ' -f1-3 /proc/loadavg)"
for command in $which; do
    git clone -q . "$work/$command"
    git -C "$work/$command" checkout -q "$commit"
    (
        cd "$work/$command"
        args=()
        [ "$command" = run ] && args=(--version)
        timed "$command first" "./$command" "${args[@]}"
        timed "$command second" "./$command" "${args[@]}"
    )
    rm -rf "${work:?}/$command"
done
echo "load afterwards $(cut -d' ' -f1-3 /proc/loadavg)"
