#!/usr/bin/env bash
# Runs a program on a desktop of its own: a private Xvfb (on a display number it picks
# itself) with the openbox window manager, a private D-Bus session bus and a private runtime
# folder, all in one temporary folder that goes when the program ends, as do the servers.
#   desktop.sh [-s WxH] <program> [arguments...]
# Without a session bus of its own, the first window would autolaunch one, which writes
# ~/.dbus/session-bus/ and stays running until the X server ends.
set -euo pipefail
size=1024x768
if [ "${1:-}" = "-s" ]; then size=$2; shift 2; fi
[ $# -ge 1 ] || { echo "usage: $0 [-s WxH] program [arguments...]" >&2; exit 2; }
. "$(dirname "$0")/../../scripts/xvfb.sh"

work=$(mktemp -d)
xvfb= wm= bus=
cleanup() {
    for pid in $wm $bus $xvfb; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" "${size}x24"

# Qt keeps its runtime files (and would make /tmp/runtime-$USER) in XDG_RUNTIME_DIR.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" >"$work/dbus.log" 2>&1 &
bus=$!
for _ in $(seq 100); do [ -S "$work/bus" ] && break; sleep 0.05; done
[ -S "$work/bus" ] || { echo "dbus-daemon did not start:" >&2; cat "$work/dbus.log" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus

# openbox keeps its log in XDG_CACHE_HOME (~/.cache/openbox otherwise).
XDG_CACHE_HOME=$work/cache openbox --sm-disable >"$work/openbox.log" 2>&1 &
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
