#!/bin/sh
# scripts/deps.sh run by a user who is not root and has no sudo, with a package missing:
# it installs nothing, prints the one apt-get line to run as root and exits non-zero.
# Usage: check_deps.sh <source dir>
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A path with what deps.sh needs but sudo and apt-get, and an id that says "not root".
mkdir "$work/bin"
for tool in bash dpkg-query grep; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
chmod +x "$work/bin/id"

status=0
PATH=$work/bin "$src/scripts/deps.sh" tvl98-no-such-package >"$work/out" 2>"$work/err" || status=$?
fail=0
[ "$status" -ne 0 ] || { echo "FAIL: deps.sh exited 0"; fail=1; }
[ "$status" -ne 127 ] || { echo "FAIL: deps.sh ran a command that is not there"; fail=1; }
lines=$(grep -c 'apt-get' "$work/err" || true)
[ "$lines" -eq 1 ] || { echo "FAIL: $lines lines name apt-get, expected one"; fail=1; }
grep -Eq '^ *apt-get update && apt-get install( [^ ]+)* tvl98-no-such-package( |$)' "$work/err" \
    || { echo "FAIL: no apt-get update and install line with the missing package"; fail=1; }
grep -q 'as root' "$work/err" || { echo "FAIL: the message does not say to run it as root"; fail=1; }
[ ! -s "$work/out" ] || { echo "FAIL: deps.sh wrote to standard output"; fail=1; }
if [ $fail -ne 0 ]; then
    echo "--- exit $status, standard error:"; cat "$work/err"; echo "--- standard output:"; cat "$work/out"
fi
[ $fail -eq 0 ] && echo "deps.sh without root or sudo: $(grep apt-get "$work/err")"
exit $fail
