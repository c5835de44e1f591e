#!/bin/sh
# Builds the Debian package with cpack into <build dir>/deb-check and checks its control fields,
# its contents, its Depends line, which dpkg-shlibdeps works out from the binary, its Recommends
# line (qt6-wayland), that it has no maintainer scripts or configuration files (so removing it
# leaves nothing behind) and that its binaries are hardened and stripped. The lintian check reads the package made here.
# Usage: check_deb.sh <cpack> <build dir> <version> <source dir>
set -eu
cpack=$1 build=$2 version=$3 src=$4
. "$(dirname "$0")/layout.sh"
command -v dpkg-deb >/dev/null || { echo "FAIL: dpkg-deb not found (package dpkg)"; exit 1; }
command -v dpkg-shlibdeps >/dev/null || { echo "FAIL: dpkg-shlibdeps not found (package dpkg-dev)"; exit 1; }
command -v readelf >/dev/null || { echo "FAIL: readelf not found (package binutils)"; exit 1; }

out=$build/deb-check
rm -rf "$out"
mkdir -p "$out"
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

# Native Wayland: the package brings Qt's Wayland platform plugin and says why.
recommends=$(field Recommends)
echo "Recommends: $recommends"
echo "$recommends" | tr ',' '\n' | grep -Eq '^ *qt6-wayland( |$)' || { echo "FAIL: Recommends lacks qt6-wayland"; fail=1; }
field Description | grep -q 'recommends qt6-wayland.*Wayland platform plugin' \
    || { echo "FAIL: the description does not say why it recommends qt6-wayland"; fail=1; }

# Only the control file and the checksums: no maintainer script (a postrm would keep the
# package in dpkg's "rc" state after apt-get remove) and no configuration file.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||; /^$/d' | LC_ALL=C sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || { echo "FAIL: control archive holds: $control"; fail=1; }

# Regular files with their modes and owners, as "<mode> <owner> <path>".
listing=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $1, $2, $6 }')
same_files "package files" "$(expected_files deb)" "$(echo "$listing" | cut -d' ' -f3 | LC_ALL=C sort)" || fail=1
echo "$listing" | while read -r mode owner path; do
    want=-rw-r--r--
    [ "$path" = usr/bin/tvl98 ] && want=-rwxr-xr-x
    [ "$mode $owner" = "$want root/root" ] || { echo "FAIL: $path is $mode $owner, expected $want root/root"; exit 1; }
done || fail=1

# The binaries as shipped: position-independent, relocations read-only and bound at start,
# the stack protector in, no symbol table, and none of the sections that only name the compiler.
tree=$out/tree
dpkg-deb -x "$deb" "$tree"
# The manual page as Debian wants it: compressed by gzip -9n, the source page inside.
gzip -dc "$tree/usr/share/man/man1/tvl98.1.gz" 2>/dev/null | cmp -s - "$src/docs/tvl98.1" \
    || { echo "FAIL: usr/share/man/man1/tvl98.1.gz does not hold docs/tvl98.1"; fail=1; }
for elf in usr/bin/tvl98 "$PRIVATE_LIBDIR/libtvl98-print.so"; do
    f=$tree/$elf
    [ -f "$f" ] || continue
    readelf -lW "$f" | grep -q GNU_RELRO || { echo "FAIL: $elf has no RELRO segment"; fail=1; }
    readelf -dW "$f" | grep -Eq '\(FLAGS\).*BIND_NOW' || { echo "FAIL: $elf is not linked with -z now"; fail=1; }
    readelf -sW --dyn-syms "$f" | grep -q '__stack_chk_fail' || { echo "FAIL: $elf is built without the stack protector"; fail=1; }
    sections=$(readelf -SW "$f")
    for s in .symtab .comment .note; do
        echo "$sections" | grep -Eq "\] $s " && { echo "FAIL: $elf keeps its $s section"; fail=1; }
    done
done
readelf -dW "$tree/usr/bin/tvl98" | grep -Eq '\(FLAGS_1\).*PIE' || { echo "FAIL: usr/bin/tvl98 is not a PIE"; fail=1; }
rm -rf "$tree"

[ $fail -eq 0 ] && echo "package $(basename "$deb") OK"
exit $fail
