#!/usr/bin/env bash
# Start-up of the headless scorer: `tvl98 score` (one sheet), `tvl98 score --afsc all` (the
# whole table ranked) and `tvl98 cutoffs` against `tvl98 --version`, the same program doing
# nothing but start and answer, measured in the same run with hyperfine (medians, since a
# shared machine gives outliers).
#   bench/score.sh [runs]        (default 200 runs each, after 10 warm-ups)
# Release build from this tree; no display: DISPLAY and QT_QPA_PLATFORM are unset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
scripts/deps.sh hyperfine python3 time
cmake --preset release >/dev/null
cmake --build --preset release --target tvl98 >/dev/null
bin=$PWD/build/release/tvl98
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

args="--year 1998 --rank SSgt --date-of-rank 1992-01-10 --tafms 1984-08-01 --epr 5,4 --medal 'Legion of Merit'"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
hyperfine -N --warmup 10 --runs "$runs" --export-json "$out" \
    -n "tvl98 --version" "$bin --version" \
    -n "tvl98 score" "$bin score $args" \
    -n "tvl98 score --afsc all" "$bin score $args --afsc all" \
    -n "tvl98 cutoffs" "$bin cutoffs" >/dev/null
python3 - "$out" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
base = results[0]["median"]
print(f"runs: {len(results[0]['times'])} each, after 10 warm-ups")
print("| command | median | min | max | median / --version |")
print("|---|---|---|---|---|")
for r in results:
    print(f"| `{r['command']}` | {r['median'] * 1000:.1f} ms | {r['min'] * 1000:.1f} ms | "
          f"{r['max'] * 1000:.1f} ms | {r['median'] / base:.2f} |")
PY
# The resident peak of one sheet, for reference.
/usr/bin/time -f "tvl98 score: max resident %M KiB" "$bin" score --year 1998 --rank SSgt \
    --date-of-rank 1992-01-10 --tafms 1984-08-01 >/dev/null
