#!/usr/bin/env bash
# Runs a program with an accessibility bus of its own, on the desktop desktop.sh gives it (its
# display, session bus and runtime folder): at-spi-bus-launcher starts the accessibility bus
# and its registry and names the bus on the root window, where the program finds it.
# Accessibility is turned on, as a desktop does for a screen reader. What the daemons write
# lies in the runtime folder or in a folder of this script's own, which goes with them, so
# nothing is left in $HOME or /tmp. The launcher ends with the program; the bus daemon and the
# registry, which leave it, end with the subreaper this runs under.
#   desktop.sh subreaper a11ybus.sh <program> [arguments...]
set -euo pipefail
. "$(dirname "$0")/../../scripts/xvfb.sh"
[ $# -ge 1 ] || { echo "usage: desktop.sh $0 program [arguments...]" >&2; exit 2; }
for variable in DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR; do
    [ -n "${!variable:-}" ] || { echo "$0: no $variable; run it under desktop.sh" >&2; exit 2; }
done

work=$(mktemp -d)
launcher=
cleanup() {
    [ -n "$launcher" ] && kill "$launcher" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" GSETTINGS_BACKEND=memory TMPDIR="$work"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
launcher=$!
wait_root_property AT_SPI_BUS '"' "the accessibility bus" "$work/launcher.log" || exit 1
# The program reads this once, when it starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- $1 ended with $status; the accessibility bus's log:" >&2
    tail -n 20 "$work/launcher.log" >&2 || true
fi
exit "$status"
