#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqt6svg6 qt6-base-dev-tools
          libfontconfig-dev fonts-liberation fonts-dejavu-core
          desktop-file-utils appstream dpkg-dev file
          libcups2-dev poppler-utils qpdf cups-daemon cups-client cups-bsd dbus-daemon dbus-bin
          pkg-config libdbus-1-dev libxcb1-dev "$@")
# The man page check (man, lexgrog).
packages+=(man-db)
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
