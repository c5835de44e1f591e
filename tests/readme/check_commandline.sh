#!/bin/sh
# Runs every command-line example of README.md (a block of lines that starts with "$ tvl98")
# with the program given in the place of the installed tvl98, and compares what it writes
# with the lines the README shows under the command.
# Usage: check_commandline.sh <tvl98> <README.md>
set -eu
program=$(readlink -f "$1") readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$program" "$work/bin/tvl98"

# Splits the README's examples into <n>.command (the command, its continued lines joined) and
# <n>.expected (the lines after it up to the block's end).
awk -v dir="$work" '
    /^```/ { if (inblock) { inblock = 0; close(out) } else { fence = 1 } next }
    fence && /^\$ tvl98 / { fence = 0; inblock = 1; n++; cmd = substr($0, 3); out = dir "/" n ".expected"
        while (cmd ~ /\\$/) { sub(/\\$/, "", cmd); getline more; sub(/^ */, " ", more); cmd = cmd more }
        print cmd > (dir "/" n ".command"); close(dir "/" n ".command"); printf "" > out; next }
    { fence = 0 }
    inblock { print > out }
' "$readme"

count=$(ls "$work" | grep -c '\.command$' || true)
[ "$count" -gt 0 ] || { echo "FAIL: no example of the form \"\$ tvl98 ...\" in $readme"; exit 1; }
fail=0
for command in "$work"/*.command; do
    n=$(basename "$command" .command)
    line=$(cat "$command")
    PATH=$work/bin:$PATH sh -c "$line" >"$work/$n.out" 2>"$work/$n.err" || true
    if cmp -s "$work/$n.expected" "$work/$n.out" && [ ! -s "$work/$n.err" ]; then
        echo "ok: $line"
    else
        echo "FAIL: $line"
        diff "$work/$n.expected" "$work/$n.out" | sed 's/^/    /' || true
        sed 's/^/    stderr: /' "$work/$n.err"
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "README command-line examples: $count OK"
exit $fail
