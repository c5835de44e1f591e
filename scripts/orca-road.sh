#!/usr/bin/env bash
# The README's worked example done by keyboard with the Orca screen reader, on a desktop of
# its own (tests/desktop/desktop.sh) with an accessibility bus of its own
# (tests/accessibility/a11ybus.sh); prints each key and what Orca says after it, as Orca's
# debug output has it (speech goes to speech-dispatcher's dummy output module).
#   scripts/orca-road.sh
# It takes about two minutes; the keys wait for Orca, which is slower on a loaded machine.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--on-desktop" ]; then
    scripts/deps.sh xvfb openbox x11-utils dbus-daemon at-spi2-core xdotool orca speech-dispatcher
    cmake --preset release >/dev/null
    cmake --build --preset release --target tvl98 subreaper >/dev/null
    export LANG=en_US.UTF-8 QT_NO_XDG_DESKTOP_PORTAL=1 QT_QPA_PLATFORMTHEME=
    exec tests/desktop/desktop.sh build/release/tests/accessibility/subreaper \
        tests/accessibility/a11ybus.sh "$0" --on-desktop
fi

# On the desktop, with HOME in a11ybus.sh's folder.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
orca --debug-file "$HOME/orca.txt" >"$HOME/orca.log" 2>&1 &
orca=$!
program=
trap 'kill $program $orca 2>/dev/null || true' EXIT
sleep 4
build/release/tvl98 >"$HOME/program.log" 2>&1 &
program=$!
sleep 3

# Each step: a comment line, then keys as xdotool names them, a count after a key repeats it.
road() {
    cat <<'ROAD'
# Welcome: Ok
Return
# Year Testing In: 1997
Up
# Rank Testing For: TSgt
Tab 2
Up
# Date of Rank: 20 March 1995
Tab 3
ctrl+Prior 2
Prior 9
Left
# TAFMS Date: 15 March 1990
Tab 3
ctrl+Prior 7
Prior 9
Left 6
# TIS Points, back one
shift+Tab
# Next: EPR 1 to 5 rated 5, 5, 4, 5, 5
alt+Right
Down 5
Tab
Down 5
Tab
Down 4
Tab
Down 5
Tab
Down 5
# Next: Meritorious Service Medal and Air Force Commendation Medal
alt+Right
Tab 12
space
Tab 4
space
# Next: List of AFSC's, 1A0X1; Use 97 Cut-Off
alt+Right
type 1A0X1
Tab 2
space
# Next: Your Results!, Tab through the values
alt+Right
Tab 10
ROAD
}
steps=$HOME/steps.txt
stamp() { echo "$(date +%H:%M:%S.%6N) - $*" >>"$steps"; }
while read -r key count; do
    case "$key" in
        '#') stamp "STEP $count"; sleep 1 ;;
        type) stamp "KEY type $count"; xdotool type --delay 150 "$count"; sleep 1.5 ;;
        *) for _ in $(seq "${count:-1}"); do stamp "KEY $key"; xdotool key "$key"; sleep 0.8; done ;;
    esac
done < <(road)
sleep 2
# Orca's lines and the keys, in the order of their times; key echo left out.
sort "$HOME/orca.txt" "$steps" |
    grep -E " - (STEP|KEY|SPEECH OUTPUT)" |
    grep -vE "SPEECH OUTPUT: '(tab|up|down|left|right|space|return|left shift|left control|left alt|page up|[A-Za-z0-9]) ?'" |
    sed -E "s/^[0-9:.]+ - //; s/SPEECH OUTPUT: '(.*)' ?\{'established.*/    \1/; s/^STEP /\n/"
