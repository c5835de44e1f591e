# Sourced by the scripts that need an X server of their own (the desktop check, the start-up
# benchmarks). start_xvfb <work folder> <screen WxHxD> starts Xvfb on a display number that
# it finds free itself (-displayfd), exports DISPLAY and sets xvfb to its process id; it
# fails with Xvfb's log when the server does not come up. The caller kills $xvfb.
start_xvfb() {
    local work=$1 screen=$2
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
}
