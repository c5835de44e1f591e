#!/bin/sh
# Installs the build into a scratch root with prefix /usr and checks that exactly the expected
# files land there: the program, its printing library, the desktop entry, the metainfo, the
# copyright and changelog and the hicolor icons, each PNG drawn at its own size; AppStream checks
# that the installed metainfo finds its desktop entry; the uninstall target takes it all away again.
# Usage: check_install.sh <cmake> <build dir> <source dir>
set -eu
cmake=$1 build=$2 src=$3
. "$(dirname "$0")/layout.sh"
command -v appstreamcli >/dev/null || { echo "FAIL: appstreamcli not found (package appstream)"; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

fail=0
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
same_files "installed files" "$(expected_files)" "$actual" || fail=1

[ -x "$root/usr/bin/tvl98" ] || { echo "FAIL: usr/bin/tvl98 is not executable"; fail=1; }
same() { cmp -s "$1" "$root/$2" || { echo "FAIL: $2 is not a copy of $1"; fail=1; }; }
same "$src/packaging/$APP_ID.desktop" "usr/share/applications/$APP_ID.desktop"
same "$src/packaging/$APP_ID.metainfo.xml" "usr/share/metainfo/$APP_ID.metainfo.xml"
same "$src/assets/tvl98.svg" "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
same "$src/packaging/copyright" usr/share/doc/tvl98/copyright
same "$src/docs/tvl98.1" usr/share/man/man1/tvl98.1
gzip -dc "$root/usr/share/doc/tvl98/changelog.gz" | cmp -s - "$src/packaging/changelog" \
    || { echo "FAIL: changelog.gz does not hold packaging/changelog"; fail=1; }

for n in $ICON_SIZES; do
    png=$root/usr/share/icons/hicolor/${n}x${n}/apps/$APP_ID.png
    [ -f "$png" ] || continue
    got=$(png_size "$png") || { echo "FAIL: ${n}x${n} icon is not a PNG"; fail=1; continue; }
    [ "$got" = "${n}x${n}" ] || { echo "FAIL: ${n}x${n} icon is $got"; fail=1; }
done

appstreamcli validate-tree --no-net "$root" || { echo "FAIL: appstreamcli validate-tree"; fail=1; }

# The build's uninstall target removes every installed file and the folders the install made,
# under a prefix of the user's own (no DESTDIR), and keeps what else lies there.
prefix=$root/home/.local
mkdir -p "$prefix/share/applications"
: >"$prefix/share/applications/other.desktop"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install --prefix"; fail=1; }
"$cmake" --build "$build" --target uninstall >"$root/uninstall.log" 2>&1 \
    || { cat "$root/uninstall.log"; echo "FAIL: the uninstall target"; fail=1; }
left=$(cd "$prefix" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "share share/applications share/applications/other.desktop " ] \
    || { echo "FAIL: after the uninstall target, the prefix holds: $left"; fail=1; }

[ $fail -eq 0 ] && echo "install tree OK: $(echo "$actual" | wc -l) files"
exit $fail
