#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need, and the packages
# named on the command line (./test names those of the tests), only when one is missing: all
# of them with one apt-get call, or, without root or sudo, one line to run as root.
#   scripts/deps.sh [package...]
set -euo pipefail
# Building and running: no service and no test tool. git keeps the clone up to date; a
# fresh Debian 12 installs it by hand before it clones (README.md). qt6-wayland lets the
# program draw natively on a Wayland desktop such as GNOME's, instead of through XWayland.
# libxcb1-dev: the X server's DPI and accessibility bus are read before Qt connects;
# libdbus-1-dev (with pkg-config): the accessibility bridge's first calls are made within a
# bound; qt6-base-private-dev: the screen-reader filter hands events on through Qt's
# platform accessibility.
packages=(git cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqt6svg6 qt6-base-dev-tools
          libfontconfig-dev libxcb1-dev pkg-config libdbus-1-dev fonts-liberation
          fonts-dejavu-core libcups2-dev qt6-base-private-dev qt6-wayland "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    # Neither root nor sudo: say what to run as root instead of failing half-way.
    echo "Missing Debian packages. Install them as root, then call this again:" >&2
    # (The package lists first: a fresh machine has none, and the install alone finds nothing.)
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
