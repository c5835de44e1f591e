#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs them all at once, each for
# the given number of seconds (default 30), from a copy of its committed corpus.
# Exits non-zero when any target crashed, hit a sanitizer report or a broken invariant.
#   scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2
    exit 2
fi

# The main build's packages plus clang 14 and its runtime (libFuzzer, sanitizers), which
# ./test asks for with the rest of its packages.
scripts/deps.sh clang-14 libclang-rt-14-dev

build=build-fuzz
configure=(cmake -S fuzz -B "$build" -G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
    configure+=(-DCMAKE_CXX_COMPILER="$(command -v clang++-14 || command -v clang++)")
fi
"${configure[@]}" >/dev/null
cmake --build "$build"

targets=()
for source in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done

rm -rf "$build/corpus-run" "$build/logs" "$build/artifacts"
mkdir -p "$build/corpus-run" "$build/logs" "$build/artifacts"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1

echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, in parallel"
declare -A pids
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    corpus="$build/corpus-run/$target"
    mkdir -p "$corpus"
    if [ -d "fuzz/corpus/$name" ]; then
        cp -R "fuzz/corpus/$name/." "$corpus/"
    fi
    "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$corpus" \
        >"$build/logs/$target.log" 2>&1 &
    pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
    status=0
    wait "${pids[$target]}" || status=$?
    log="$build/logs/$target.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    reason=$(grep -m 1 -E 'broken invariant|runtime error|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY' "$log" || true)
    if [ "$status" -eq 0 ] && [ -z "$reason" ]; then
        printf '%-20s ok      %10s runs in %s s\n' "$target" "${runs:-?}" "$seconds"
    else
        failed=1
        artifact=$(ls "$build/artifacts/$target-"* 2>/dev/null | head -n 1 || true)
        printf '%-20s FAILED  %10s runs (exit %s): %s\n' "$target" "${runs:-?}" "$status" \
            "${reason:-see the log}"
        printf '%-20s         log %s%s\n' "" "$log" "${artifact:+, input $artifact}"
    fi
done
exit "$failed"
