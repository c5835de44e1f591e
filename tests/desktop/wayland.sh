#!/usr/bin/env bash
# Runs a program on a Wayland desktop of its own: a headless weston compositor with its
# desktop shell, on a socket in a private runtime folder, which goes when the program ends,
# as does the compositor.
#   wayland.sh <program> [arguments...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 program [arguments...]" >&2; exit 2; }
. "$(dirname "$0")/../../scripts/xvfb.sh"

work=$(mktemp -d)
weston=
cleanup() {
    [ -z "$weston" ] || kill "$weston" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

own_runtime "$work"
unset DISPLAY
weston --backend=headless-backend.so --socket=wayland-tvl --idle-time=0 --width=1024 --height=768 \
    --no-config >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/wayland-tvl" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/wayland-tvl" ] || { echo "weston did not start:" >&2; cat "$work/weston.log" >&2; exit 1; }

export WAYLAND_DISPLAY=wayland-tvl QT_QPA_PLATFORM=wayland
run_telling "the compositor's log" "$work/weston.log" -- "$@"
