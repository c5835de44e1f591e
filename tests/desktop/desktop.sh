#!/usr/bin/env bash
# Runs a program on a desktop of its own: a private Xvfb (on a display number it picks
# itself) with the openbox window manager. desktop.sh [-s WxH] <program> [arguments...]
set -euo pipefail
size=1024x768
if [ "${1:-}" = "-s" ]; then size=$2; shift 2; fi
[ $# -ge 1 ] || { echo "usage: $0 [-s WxH] program [arguments...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb= wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the number of the display it found free to the given descriptor.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is ready once it has named itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || { echo "openbox did not start:" >&2; cat "$work/openbox.log" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- $1 ended with $status; the desktop's logs:" >&2
    tail -n 20 "$work/xvfb.log" "$work/openbox.log" >&2 || true
fi
exit "$status"
