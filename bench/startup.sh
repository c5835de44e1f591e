#!/usr/bin/env bash
# Start-up time and memory of tvl98 against a bare Qt program, measured from outside.
# For reference it also measures the bare program with one line of text in its window.
#   bench/startup.sh [runs] [other-tvl98]   (default 15 runs each, after one warm-up each)
# other-tvl98, a copy of another build of the program (say, from before a change), is then
# measured in the same rounds as "other", so the two compare under the same load.
# Both programs are release builds from this tree, started in turn under Xvfb with a D-Bus
# session. Time: process start to the first top-level window mapped; memory: VmHWM one
# second later.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
other=${2:-}
if [ -n "$other" ] && [ ! -x "$other" ]; then
    echo "startup.sh: $other is not a program" >&2
    exit 2
fi
scripts/deps.sh xvfb dbus libx11-dev python3
cmake --preset release -DTVL_BUILD_BENCH=ON >/dev/null
cmake --build --preset release --target tvl98 qt-baseline qt-baseline-label mapwait >/dev/null
bin=build/release

. scripts/xvfb.sh
bench_display

measure() { dbus-run-session -- "$bin/bench/mapwait" "$@" 2>/dev/null; }
measure "$bin/tvl98" >/dev/null
measure "$bin/bench/qt-baseline" >/dev/null
measure "$bin/bench/qt-baseline-label" >/dev/null
[ -z "$other" ] || measure "$other" >/dev/null
out=$work/figures
for _ in $(seq "$runs"); do
    echo "tvl98 $(measure "$bin/tvl98")" >>"$out"
    [ -z "$other" ] || echo "other $(measure "$other")" >>"$out"
    echo "baseline $(measure "$bin/bench/qt-baseline")" >>"$out"
    echo "one-label $(measure "$bin/bench/qt-baseline-label")" >>"$out"
done
python3 - "$out" "$runs" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
data = {}
for name, ms, kb in rows:
    data.setdefault(name, ([], []))
    data[name][0].append(float(ms)); data[name][1].append(int(kb) / 1024)
print(f"runs: {sys.argv[2]} each, after one warm-up")
print(f"{'program':<10} {'start-up ms: median':>20} {'min':>8} {'max':>8} {'VmHWM MiB: median':>19} {'min':>7} {'max':>7}")
for name in ("tvl98", "other", "baseline", "one-label"):
    if name not in data:
        continue
    t, m = data[name]
    print(f"{name:<10} {statistics.median(t):>20.1f} {min(t):>8.1f} {max(t):>8.1f} {statistics.median(m):>19.1f} {min(m):>7.1f} {max(m):>7.1f}")
def ratio(a, b, i):
    return statistics.median(data[a][i]) / statistics.median(data[b][i])
for a, b in (("tvl98", "baseline"), ("one-label", "baseline"), ("tvl98", "one-label"), ("tvl98", "other")):
    if b not in data:
        continue
    print(f"ratio {a} / {b}: start-up {ratio(a, b, 0):.2f}, memory {ratio(a, b, 1):.2f}")
PY
