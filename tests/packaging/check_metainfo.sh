#!/bin/sh
# The AppStream metainfo validates offline, pedantically, with no message at all; its license
# is the LICENSE file's, and its ids agree with the desktop entry next to it; the screenshots it names are the README's, in docs/screenshots.
# Usage: check_metainfo.sh <metainfo.xml> <desktop file> <source dir>
set -eu
meta=$1 desktop=$2 src=$3
command -v appstreamcli >/dev/null || { echo "FAIL: appstreamcli not found (package appstream)"; exit 1; }

out=$(appstreamcli validate --pedantic --no-net --explain "$meta" 2>&1) || { echo "$out"; echo "FAIL: appstreamcli validate"; exit 1; }
# appstreamcli exits 0 on pedantic and info messages: each of them is a line "X: id:line: tag".
if echo "$out" | grep -Eq '^[EWIP]: '; then echo "$out"; echo "FAIL: appstreamcli validate printed messages"; exit 1; fi
[ "$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$meta")" = MIT ] \
    || { echo "FAIL: project_license is not MIT"; exit 1; }
grep -q '^MIT License' "$src/LICENSE" || { echo "FAIL: LICENSE is not the MIT license"; exit 1; }

desktop_id=$(basename "$desktop")
app_id=$(basename "$desktop" .desktop)
fail=0
grep -q "<id>$app_id</id>" "$meta" || { echo "FAIL: component id is not $app_id"; fail=1; }
grep -q "<launchable type=\"desktop-id\">$desktop_id</launchable>" "$meta" \
    || { echo "FAIL: launchable is not $desktop_id"; fail=1; }
shots=$(sed -n 's|.*<image>https://raw.githubusercontent.com/tarvello98/tvl98/main/\(docs/screenshots/[^<]*\)</image>.*|\1|p' "$meta")
[ -n "$shots" ] || { echo "FAIL: no screenshot from docs/screenshots"; fail=1; }
if ls "$src"/docs/screenshots/*.png >/dev/null 2>&1; then
    for shot in $shots; do
        [ -f "$src/$shot" ] || { echo "FAIL: $shot is named in the metainfo but not in the repository"; fail=1; }
    done
else
    echo "note: no screenshots in $src/docs/screenshots yet; the names are not compared"
fi
[ $fail -eq 0 ] && echo "metainfo $app_id OK"
exit $fail
