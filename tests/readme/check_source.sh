#!/bin/sh
# The README's first lines say where the source comes from: the clone line of the repository
# whose issue tracker the program names (the welcome frame, the information dialog and the
# AppStream data), and that git comes first, installed as root or through sudo.
# Usage: check_source.sh <source dir>
set -eu
src=$1
fail=0
bad() { echo "FAIL: $*"; fail=1; }
# The tracker the welcome frame names, its home the repository's.
tracker=$(grep -o 'github\.com/[A-Za-z0-9._-]*/[A-Za-z0-9._-]*/issues' "$src/shell/frmabout.cpp" | head -n 1)
[ -n "$tracker" ] || { echo "FAIL: the welcome frame names no issue tracker"; exit 1; }
home=https://${tracker%/issues}
grep -q "$tracker" "$src/shell/frmtvlinfo.cpp" || bad "the information dialog names another tracker than $tracker"
grep -q "<url type=\"homepage\">$home</url>" "$src/packaging/io.github.tarvello98.tvl98.metainfo.xml" \
    || bad "the metainfo's homepage is not $home"
grep -q "<url type=\"bugtracker\">https://$tracker</url>" "$src/packaging/io.github.tarvello98.tvl98.metainfo.xml" \
    || bad "the metainfo's bug tracker is not https://$tracker"

top=$(head -n 12 "$src/README.md")
clone=$(echo "$top" | grep -n "^git clone $home\.git " | head -n 1 | cut -d: -f1)
[ -n "$clone" ] || bad "the README's first lines have no 'git clone $home.git' line"
git=$(echo "$top" | grep -n 'apt-get install git' | head -n 1 | cut -d: -f1)
[ -n "$git" ] && [ -n "$clone" ] && [ "$git" -lt "$clone" ] || bad "the README does not say to install git before the clone"
echo "$top" | grep -q 'sudo apt-get install git' || bad "the README gives no way to install git through sudo"
echo "$top" | grep -q '`apt-get install git` as root' || bad "the README gives no way to install git as root"
# The clone line's folder is the one it changes into, and ./run is the README's first command.
echo "$top" | grep -q "^git clone $home\.git && cd ${home##*/} && \./run$" || bad "the clone line does not go into ${home##*/} and call ./run"
[ $fail -eq 0 ] && echo "README source: $home, tracker $tracker"
exit $fail
