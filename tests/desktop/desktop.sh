#!/usr/bin/env bash
# Runs a program on a desktop of its own: a private Xvfb (on a display number it picks
# itself) with the openbox window manager, a private D-Bus session bus and a private runtime
# folder, all in one temporary folder that goes when the program ends, as do the servers.
#   desktop.sh [-s WxH] [-t FONT] <program> [arguments...]
#   -s WxH   the screen's size (1024x768)
#   -t FONT  the qt6ct platform theme, with FONT (say "DejaVu Sans,11") as the desktop's font,
#            a dark palette and a style sheet of its own, as a desktop configured with qt6ct
#            gives them, and timings and a dialog button order unlike Qt's own (the GNOME
#            order, Cancel before OK)
# Without a session bus of its own, the first window would autolaunch one, which writes
# ~/.dbus/session-bus/ and stays running until the X server ends.
set -euo pipefail
size=1024x768
theme_font=
while [ $# -gt 0 ]; do
    case $1 in
        -s) size=$2; shift 2 ;;
        -t) theme_font=$2; shift 2 ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: $0 [-s WxH] [-t FONT] program [arguments...]" >&2; exit 2; }
. "$(dirname "$0")/../../scripts/xvfb.sh"

work=$(mktemp -d)
if [ -n "$theme_font" ]; then
    mkdir -p "$work/config/qt6ct"
    cat >"$work/config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
style=Fusion
custom_palette=true
color_scheme_path=/usr/share/qt6ct/colors/darker.conf

[Fonts]
general="$theme_font,-1,5,50,0,0,0,0,0"
fixed="DejaVu Sans Mono,${theme_font##*,},-1,5,50,0,0,0,0,0"

[Interface]
stylesheets=/usr/share/qt6ct/qss/fusion-fixes.qss
buttonbox_layout=3
double_click_interval=431
cursor_flash_time=1187
wheel_scroll_lines=5
CONF
    export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME=qt6ct
fi
xvfb= wm= bus=
cleanup() {
    for pid in $wm $bus $xvfb; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" "${size}x24"

own_runtime "$work"
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" >"$work/dbus.log" 2>&1 &
bus=$!
for _ in $(seq 100); do [ -S "$work/bus" ] && break; sleep 0.05; done
[ -S "$work/bus" ] || { echo "dbus-daemon did not start:" >&2; cat "$work/dbus.log" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus

# openbox keeps its log in XDG_CACHE_HOME (~/.cache/openbox otherwise).
XDG_CACHE_HOME=$work/cache openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is ready once it has named itself on the root window.
wait_root_property _NET_SUPPORTING_WM_CHECK 'window id' openbox "$work/openbox.log" || exit 1

export QT_QPA_PLATFORM=xcb
run_telling "the desktop's logs" "$work/xvfb.log" "$work/openbox.log" -- "$@"
