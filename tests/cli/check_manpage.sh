#!/bin/sh
# The man page formats without a warning, has a whatis entry, and documents every option
# that `tvl98 --help` lists.
# Usage: check_manpage.sh <tvl98> <man page>
set -eu
program=$1 page=$2
command -v man >/dev/null || { echo "FAIL: man not found (package man-db)"; exit 1; }
command -v lexgrog >/dev/null || { echo "FAIL: lexgrog not found (package man-db)"; exit 1; }

fail=0
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail=1
[ -z "$warnings" ] || { echo "FAIL: man warns:"; echo "$warnings"; fail=1; }
lexgrog "$page" | grep -q '"tvl98 - ' || { echo "FAIL: no whatis entry"; fail=1; }

text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
for option in $("$program" --help | grep -o -- '--[a-z-]*' | sort -u) score cutoffs; do
    printf '%s\n' "$text" | grep -q -- "$option" || { echo "FAIL: the man page lacks $option"; fail=1; }
done
[ $fail -eq 0 ] && echo "man page OK"
exit $fail
