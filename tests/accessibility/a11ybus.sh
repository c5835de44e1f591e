#!/usr/bin/env bash
# Runs a program with a private accessibility stack of its own, on the display it is given
# (run it under desktop.sh): a D-Bus session bus and at-spi-bus-launcher, which starts the
# accessibility bus and its registry. Every daemon ends with the program, and whatever they
# write (sockets, settings, caches) lies in one folder that goes with them; nothing is left
# in $HOME or /tmp. a11ybus.sh <program> [arguments...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 program [arguments...]" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "$0: no DISPLAY" >&2; exit 2; }

work=$(mktemp -d)
bus= launcher=
cleanup() {
    [ -n "$launcher" ] && kill "$launcher" 2>/dev/null || true
    [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/run" "$work/home"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
export XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0
export TMPDIR="$work"

cat >"$work/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/run/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/session.conf" --nofork --print-pid=3 3>"$work/bus.pid" >"$work/bus.log" 2>&1 &
bus=$!
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/bus"
for _ in $(seq 100); do [ -S "$work/run/bus" ] && break; sleep 0.05; done
[ -S "$work/run/bus" ] || { echo "the session bus did not start:" >&2; cat "$work/bus.log" >&2; exit 1; }

# The launcher owns org.a11y.Bus on the session bus, starts the accessibility bus at once and
# names it on the root window, where the program finds it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
launcher=$!
for _ in $(seq 100); do
    xprop -root AT_SPI_BUS 2>/dev/null | grep -q '"' && break
    sleep 0.05
done
xprop -root AT_SPI_BUS 2>/dev/null | grep -q '"' \
    || { echo "the accessibility bus did not start:" >&2; cat "$work/launcher.log" >&2; exit 1; }

# Accessibility turned on, as a desktop does for a screen reader: the program reads this once,
# when it starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- $1 ended with $status; the buses' logs:" >&2
    tail -n 20 "$work/bus.log" "$work/launcher.log" >&2 || true
fi
exit "$status"
