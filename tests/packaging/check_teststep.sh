#!/bin/sh
# The program holds no step of the tests: only the tests' builds of main() call WindowShown
# (shell/windowshown.h), so no symbol of the program names it. The start report's build
# must name it, so that a step renamed or a symbol table stripped cannot pass unseen.
# Usage: check_teststep.sh <nm> <program> <start report's build>
set -eu
nm=$1 program=$2 reporting=$3
step='windowshown'

"$nm" -C "$reporting" | grep -qi "$step" \
    || { echo "FAIL: $reporting names no '$step': the check looks for the wrong name"; exit 1; }
symbols=$("$nm" -C "$program") || { echo "FAIL: cannot read the symbols of $program"; exit 1; }
printf '%s\n' "$symbols" | grep -q ' main$' || { echo "FAIL: $program has no symbol table"; exit 1; }
if printf '%s\n' "$symbols" | grep -i "$step"; then
    echo "FAIL: $program holds the tests' step (above)"
    exit 1
fi
