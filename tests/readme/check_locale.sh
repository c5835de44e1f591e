#!/bin/sh
# The README says that dates and the calendars' first weekday follow the locale, and names
# the LANG of the screenshots' look: the one scripts/screenshots.sh takes them in and the
# desktop checks (the screenshots check among them) run in.
# Usage: check_locale.sh <source dir>
set -eu
src=$1
fail=0
bad() { echo "FAIL: $*"; fail=1; }
line=$(grep -m 1 'follow the locale' "$src/README.md" || true)
[ -n "$line" ] || { echo "FAIL: the README does not say that dates follow the locale"; exit 1; }
echo "$line" | grep -q "week starts on" || bad "the README does not say that the calendars' first weekday follows the locale"
readme_lang=$(grep -o 'The screenshots are those of `LANG=[^`]*`' "$src/README.md" | sed 's/.*LANG=\([^`]*\)`/\1/')
[ -n "$readme_lang" ] || bad "the README does not name the LANG of the screenshots"
shots_lang=$(grep -o 'LANG=[^ ]*' "$src/scripts/screenshots.sh" | head -n 1 | cut -d= -f2)
[ "$readme_lang" = "$shots_lang" ] || bad "the README names LANG=$readme_lang, scripts/screenshots.sh takes them in LANG=$shots_lang"
grep -q "\"LANG=$readme_lang;" "$src/tests/CMakeLists.txt" || bad "the desktop checks do not run in LANG=$readme_lang"
[ $fail -eq 0 ] && echo "README locale: LANG=$readme_lang"
exit $fail
