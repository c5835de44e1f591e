#!/usr/bin/env bash
# scripts/orca-road.sh where Orca ends as it starts, as Orca does where another Orca runs for
# the same user: the script fails at once, with Orca's own words, and walks no road.
#   desktop.sh subreaper a11ybus.sh orcaroadstart.sh <source folder> <program>
set -euo pipefail
source_dir=$1 program=$2
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/orca" <<'ORCA'
#!/bin/sh
echo "Another Orca process is already running for this session."
exit 1
ORCA
chmod +x "$fake/orca"
status=0
said=$(PATH="$fake:$PATH" timeout 60 "$source_dir/scripts/orca-road.sh" --on-desktop "$program" 2>&1) || status=$?
fail() { echo "$0: $1"; echo "$said"; exit 1; }
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "the script ended with $status"
grep -q "Orca ended before it started" <<<"$said" || fail "the script did not say that Orca ended"
grep -q "Another Orca process" <<<"$said" || fail "the script did not pass on what Orca said"
! grep -q "^KEY" <<<"$said" || fail "the script pressed keys without Orca"
