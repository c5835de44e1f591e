#!/bin/sh
# Builds the Debian package with cpack into a scratch folder and checks its control fields, its
# contents and its Depends line, which dpkg-shlibdeps works out from the binary.
# Usage: check_deb.sh <cpack> <build dir> <version>
set -eu
cpack=$1 build=$2 version=$3
. "$(dirname "$0")/layout.sh"
command -v dpkg-deb >/dev/null || { echo "FAIL: dpkg-deb not found (package dpkg)"; exit 1; }
command -v dpkg-shlibdeps >/dev/null || { echo "FAIL: dpkg-shlibdeps not found (package dpkg-dev)"; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }

arch=$(dpkg --print-architecture)
deb=$out/tvl98_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$out"; echo "FAIL: $deb was not made"; exit 1; }

fail=0
field() { dpkg-deb -f "$deb" "$1"; }
expect() { [ "$(field "$1")" = "$2" ] || { echo "FAIL: $1 is '$(field "$1")', expected '$2'"; fail=1; }; }
expect Package tvl98
expect Version "$version"
expect Architecture "$arch"
expect Section utils
expect Maintainer "Tarvello 98 project <tvl98@example.org>"

# The dependencies must come from dpkg-shlibdeps, not from a hand-written list.
grep -q 'CPACK_DEBIAN_PACKAGE_SHLIBDEPS "ON"' "$build/CPackConfig.cmake" || { echo "FAIL: SHLIBDEPS is not on"; fail=1; }
if grep -q 'CPACK_DEBIAN_PACKAGE_DEPENDS' "$build/CPackConfig.cmake"; then
    echo "FAIL: CPACK_DEBIAN_PACKAGE_DEPENDS is set by hand"; fail=1
fi
depends=$(field Depends)
echo "Depends: $depends"
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
    # dpkg-shlibdeps writes each library with the lowest version the binary needs.
    echo "$depends" | tr ',' '\n' | grep -Eq "^ *$lib(t64)? \(>= [0-9]" \
        || { echo "FAIL: Depends lacks a versioned $lib"; fail=1; }
done

# Regular files with their modes and owners, as "<mode> <owner> <path>".
listing=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $1, $2, $6 }')
same_files "package files" "$(expected_files)" "$(echo "$listing" | cut -d' ' -f3 | LC_ALL=C sort)" || fail=1
echo "$listing" | while read -r mode owner path; do
    want=-rw-r--r--
    [ "$path" = usr/bin/tvl98 ] && want=-rwxr-xr-x
    [ "$mode $owner" = "$want root/root" ] || { echo "FAIL: $path is $mode $owner, expected $want root/root"; exit 1; }
done || fail=1

[ $fail -eq 0 ] && echo "package $(basename "$deb") OK"
exit $fail
