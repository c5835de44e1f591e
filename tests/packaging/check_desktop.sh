#!/bin/sh
# The desktop entry passes desktop-file-validate and names the program, its icon and the id
# the program gives itself at start-up (the id links the running window to this entry).
# StartupWMClass is the class part of the window's WM_CLASS, which Qt takes from the
# application name set in main.cpp.
# Usage: check_desktop.sh <desktop file> <main.cpp>
set -eu
desktop=$1 main=$2
command -v desktop-file-validate >/dev/null || { echo "FAIL: desktop-file-validate not found (package desktop-file-utils)"; exit 1; }

out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out"; echo "FAIL: desktop-file-validate"; exit 1; }
# desktop-file-validate exits 0 on warnings too; treat any message as a failure.
[ -z "$out" ] || { echo "$out"; echo "FAIL: desktop-file-validate printed messages"; exit 1; }

id=$(basename "$desktop" .desktop)
fail=0
key() { sed -n "s/^$1=//p" "$desktop"; }
expect() { [ "$(key "$1")" = "$2" ] || { echo "FAIL: $1 is '$(key "$1")', expected '$2'"; fail=1; }; }
expect Type Application
expect Exec tvl98
expect Icon "$id"
expect Terminal false
expect Name "Tarvello 98"
key Categories | grep -q 'Calculator;' || { echo "FAIL: Categories lacks Calculator"; fail=1; }
grep -q "setDesktopFileName(\"$id\")" "$main" || { echo "FAIL: $main does not set the desktop file name $id"; fail=1; }
app_name=$(sed -n 's/.*setApplicationName("\([^"]*\)").*/\1/p' "$main")
[ -n "$app_name" ] || { echo "FAIL: $main sets no application name"; fail=1; }
expect StartupWMClass "$app_name"
# AppStream wants a lower-case reverse-DNS id.
[ "$id" = "$(echo "$id" | tr 'A-Z' 'a-z')" ] || { echo "FAIL: id $id is not lower case"; fail=1; }
[ $fail -eq 0 ] && echo "desktop entry $id OK"
exit $fail
