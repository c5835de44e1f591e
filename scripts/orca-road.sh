#!/usr/bin/env bash
# The whole road by keyboard with the Orca screen reader, on a desktop of its own
# (tests/desktop/desktop.sh) with an accessibility bus of its own
# (tests/accessibility/a11ybus.sh): the five frames, the year list's drop-down, the pop-up
# menu, the own cut-off with a good and a bad value, Print, the information dialog, Previous
# back to the first frame and Exit. Prints each key and what Orca says after it, read from
# Orca's debug output as Orca writes it; key echo is left out.
#   scripts/orca-road.sh [program]     (the release build's tvl98 unless named)
# Speech goes to speech-dispatcher's dummy module, which plays nothing: its sound goes to
# libao's null driver, so no sound server is needed. It takes about two minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--on-desktop" ]; then
    scripts/deps.sh xvfb openbox x11-utils dbus-daemon at-spi2-core xdotool orca speech-dispatcher
    cmake --preset release >/dev/null
    cmake --build --preset release --target tvl98 subreaper >/dev/null
    program=$(realpath "${1:-build/release/tvl98}")
    export LANG=en_US.UTF-8 QT_NO_XDG_DESKTOP_PORTAL=1 QT_QPA_PLATFORMTHEME=
    exec tests/desktop/desktop.sh build/release/tests/accessibility/subreaper \
        tests/accessibility/a11ybus.sh "$0" --on-desktop "$program"
fi
program=$2

# On the desktop, with HOME in a11ybus.sh's folder.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n' \
    >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
printf 'default_driver=null\n' >"$HOME/.libao"
# No printer: Print fails at once, as it does on a machine without CUPS.
export CUPS_SERVER="$HOME/no-cups.sock"

# Orca writes its debug output to a file in blocks, but line by line to a terminal: it gets
# one of its own from script(1), which copies every line to orca.txt as it comes.
log=$HOME/orca.txt
: >"$log"
script -q -f -e -c "exec orca --debug-file /dev/tty" "$log" </dev/null >/dev/null 2>&1 &
orca=$!
tvl=
trap 'kill $tvl 2>/dev/null || true; kill $orca 2>/dev/null || true; wait 2>/dev/null || true' EXIT
lines() { wc -l <"$log"; }
# Waits until Orca has said nothing new for a second (at most 10 s).
settle() {
    local count last=-1 quiet=0
    for _ in $(seq 50); do
        count=$(lines)
        if [ "$count" = "$last" ]; then
            quiet=$((quiet + 1))
            [ "$quiet" -ge 5 ] && return 0
        else
            quiet=0
            last=$count
        fi
        sleep 0.2
    done
}
# Orca says "Screen reader on." once its speech and its registry run; it ends at once when
# another Orca runs for this user (it tells so), or when it cannot start.
for _ in $(seq 150); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$log" && break
    if ! kill -0 "$orca" 2>/dev/null; then
        echo "$0: Orca ended before it started:" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
    sleep 0.2
done
grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$log" || { echo "$0: Orca did not start within 30 s" >&2; tail -n 20 "$log" >&2; exit 1; }
if grep -q "Another Orca process" "$log"; then
    echo "$0: another Orca runs for this user; it speaks for this desktop's programs too" >&2
    exit 1
fi

# Prints what Orca said from line $1 of its output on.
said() {
    tail -n "+$(($1 + 1))" "$log" | tr -d '\r' |
        grep -E " - SPEECH OUTPUT" |
        grep -vE "SPEECH OUTPUT: '(tab|up|down|left|right|space|return|escape|menu|end|home|page up|page down|left shift|shift|left control|left alt|[A-Za-z0-9.]) ?'" |
        sed -E "s/^.*SPEECH OUTPUT: '(.*)' ?(voice=[a-z]+)? ?\{.*$/    \1/; s/^.*SPEECH OUTPUT: '(.*)'.*$/    \1/" || true
}

"$program" >"$HOME/program.log" 2>&1 &
tvl=$!
for _ in $(seq 150); do
    grep -q "SPEECH OUTPUT: 'Ok push button" "$log" && break
    kill -0 "$tvl" 2>/dev/null || { echo "$0: the program ended at start-up" >&2; cat "$HOME/program.log" >&2; exit 1; }
    sleep 0.2
done
settle
echo "# The program starts"
said 0

# Each step: a comment line, then keys as xdotool names them, a count after a key repeats
# it; "type TEXT" types a text.
road() {
    cat <<'ROAD'
# Welcome: Ok
Return
# Year Testing In: 1996 and back to 1997 in the drop-down, closed with Return
Up
Up
alt+Down
Down
Return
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
# The pop-up menu by Shift+F10 and by the Menu key, closed with Escape
shift+F10
Down
Escape
Menu
Escape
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
# Next: List of AFSC's, 1A0X1; the cut-off options by Up and Down
alt+Right
type 1A0X1
Tab 2
Down
Up
# The own cut-off: 350.5 typed with the 97 cut-off chosen, left and come back to
Tab 2
type 350.5
shift+Tab
Tab
# Next: Your Results!, Tab through the values
alt+Right
Tab 10
# Previous: the own cut-off made "abc"
alt+Left
shift+Tab
Tab
ctrl+a
type abc
alt+Right
shift+Tab 2
# Print from the menu: the form can't be printed here
Menu
Up 3
Return
Return
# The information dialog from the menu, closed with Escape
Menu
Up 2
Return
Down
Escape
# Previous to the first frame
alt+Left
alt+Left
alt+Left
alt+Left
# Exit from the menu
Menu
x
ROAD
}
while read -r key count; do
    case "$key" in
        '#') echo; echo "# $count" ;;
        type)
            echo "KEY type $count"; before=$(lines)
            xdotool type --delay 150 "$count"; settle; said "$before" ;;
        *)
            for _ in $(seq "${count:-1}"); do
                echo "KEY $key"; before=$(lines)
                xdotool key "$key"; settle; said "$before"
            done ;;
    esac
done < <(road)
for _ in $(seq 50); do kill -0 "$tvl" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$tvl" 2>/dev/null; then echo "# The program still runs after Exit"; else echo "# The program has ended"; fi
