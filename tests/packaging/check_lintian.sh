#!/bin/sh
# Runs lintian --pedantic on the package that check_deb.sh made and fails on any error or
# warning; informational and pedantic tags are printed but pass.
# Usage: check_lintian.sh <build dir> <version>
set -eu
build=$1 version=$2
command -v lintian >/dev/null || { echo "FAIL: lintian not found (package lintian)"; exit 1; }
deb=$build/deb-check/tvl98_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: $deb not found (made by the packaging_deb test)"; exit 1; }

# lintian leaves a cache file (mldbm-elf-*) in the temporary folder: give it one of its own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# lintian warns about being run as root, which CI does; that line is no tag.
tags=$(TMPDIR=$scratch lintian --pedantic --display-info "$deb" 2>&1 | grep -v '^running with root privileges') || true
[ -n "$tags" ] && echo "$tags"
if echo "$tags" | grep -Eq '^[EW]: '; then
    echo "FAIL: lintian reports errors or warnings"
    exit 1
fi
echo "lintian: no error or warning on $(basename "$deb")"
