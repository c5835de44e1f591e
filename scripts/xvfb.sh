# Sourced by the scripts that need an X server of their own or wait on one (the desktop
# check and its accessibility bus, the start-up benchmarks). start_xvfb <work folder>
# <screen WxHxD> starts Xvfb on a display number that it finds free itself (-displayfd),
# exports DISPLAY and sets xvfb to its process id; it fails with Xvfb's log when the server
# does not come up. The caller kills $xvfb.
# own_runtime <work folder> gives Qt a runtime folder there (XDG_RUNTIME_DIR), where it keeps
# its runtime files; without one it would make /tmp/runtime-$USER and leave it.
# bench_display: what a benchmark measures on: a work folder of its own ($work), removed at
# exit with the Xvfb killed, the program's X platform in US English and a runtime folder in
# the work folder.
# run_telling <what> <logs...> -- <program> [arguments...] runs the program and, when it fails,
# says so with the last lines of the logs of what it ran on; it returns the program's status.
# wait_root_property <property> <pattern> <what> <log> waits up to 5 s for the property of the
# root window to match the pattern (a program started before names itself there); it fails
# with "<what> did not start" and the log when it does not.
start_xvfb() {
    local work=$1 screen=$2
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
}

bench_display() {
    work=$(mktemp -d)
    xvfb=
    trap '[ -z "$xvfb" ] || kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
    start_xvfb "$work" 1280x1024x24
    own_runtime "$work"
    export QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8
}

own_runtime() {
    mkdir -m 700 "$1/runtime"
    export XDG_RUNTIME_DIR=$1/runtime
}

wait_root_property() {
    local property=$1 pattern=$2 what=$3 log=$4
    for _ in $(seq 100); do
        xprop -root "$property" 2>/dev/null | grep -q "$pattern" && return 0
        sleep 0.05
    done
    xprop -root "$property" 2>/dev/null | grep -q "$pattern" || { echo "$what did not start:" >&2; cat "$log" >&2; return 1; }
}

run_telling() {
    local what=$1 logs=()
    shift
    while [ "$1" != -- ]; do logs+=("$1"); shift; done
    shift
    local status=0
    "$@" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "--- $1 ended with $status; $what:" >&2
        tail -n 20 "${logs[@]}" >&2 || true
    fi
    return "$status"
}
