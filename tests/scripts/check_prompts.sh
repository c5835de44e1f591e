#!/bin/sh
# One prompt for packages: ./run and ./test each ask for every package they and the scripts
# they call need at once, as root, through sudo, and without either (one line to run as
# root). ./run asks for no service and no test tool. The machine's packages are never
# touched: apt-get, sudo, dpkg-query and id are stand-ins here, and a stand-in cmake stops
# each script where it would start building.
# Usage: check_prompts.sh <source dir>
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

# What ./run may not ask for: services and the tests' tools.
not_for_run="cups-daemon cups-bsd cups-client qpdf poppler-utils dbus-daemon man-db lintian xvfb clang-14"
# The scripts ./test calls that ask for packages of their own.
called=$(grep -o 'scripts/[a-z-]*\.sh' "$src/test" | grep -v '^scripts/deps\.sh$' | sort -u)

mkdir "$work/bin"
for tool in bash sh env dirname mktemp rm grep sed cat tr sort; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
cat >"$work/bin/id" <<STUB
#!/bin/sh
echo "\$FAKE_UID"
STUB
# dpkg-query -W -f=... <package>: installed when the list of installed packages names it.
cat >"$work/bin/dpkg-query" <<STUB
#!/bin/sh
for last; do :; done
grep -qx -- "\$last" "$work/installed" && printf 'install ok installed'
STUB
# apt-get install ... <packages>: installs them into that list, and logs every call.
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "apt-get \$*" >>"$work/apt.log"
[ "\$1" = install ] || exit 0
for p; do case \$p in install|-*) ;; *) echo "\$p" >>"$work/installed" ;; esac; done
STUB
printf '#!/bin/sh\necho "cmake $*" >>"%s/apt.log"\nexit 97\n' "$work" >"$work/bin/cmake"
# (fuzz.sh names the compiler it configures with.)
printf '#!/bin/sh\nexit 0\n' >"$work/bin/clang++-14"
printf '#!/bin/sh\n"$@"\n' >"$work/sudo"
chmod +x "$work/bin/id" "$work/bin/dpkg-query" "$work/bin/apt-get" "$work/bin/cmake" "$work/bin/clang++-14" "$work/sudo"

# run <uid> <with sudo: yes|no> <script> [arguments...]: the script's exit status and its
# output (run.out); 97 is the stand-in cmake's, reached once every package was there.
run() {
    uid=$1 with_sudo=$2
    shift 2
    rm -f "$work/bin/sudo"
    [ "$with_sudo" = no ] || ln -s "$work/sudo" "$work/bin/sudo"
    status=0
    FAKE_UID=$uid PATH=$work/bin "$@" >"$work/run.out" 2>&1 || status=$?
    return 0
}
# The packages the prompt line of the last run names.
prompted() { sed -n 's/^ *apt-get update && apt-get install --no-install-recommends //p' "$work/run.out"; }

# Without root or sudo, nothing installed.
: >"$work/installed"
run 1000 no "$src/run"
run_prompt=$(prompted)
[ "$status" -eq 1 ] && [ -n "$run_prompt" ] || bad "./run without root: exit $status, no prompt line"
# git, which a fresh machine lacks, is one of the packages building needs.
echo " $run_prompt " | grep -q " git " || bad "./run does not ask for git"
for p in $not_for_run; do
    echo " $run_prompt " | grep -q " $p " && bad "./run asks for $p"
done
run 1000 no "$src/test"
test_prompt=$(prompted)
[ "$status" -eq 1 ] && [ -n "$test_prompt" ] || bad "./test without root: exit $status, no prompt line"
for p in $run_prompt; do
    echo " $test_prompt " | grep -q " $p " || bad "./test does not ask for $p, which ./run asks for"
done
# The user installs what the one line names; then no script that ./test calls asks again.
echo "$test_prompt" | tr ' ' '\n' >"$work/installed"
for script in $called; do
    run 1000 no "$src/$script"
    [ "$status" -eq 97 ] || { bad "$script asks again after ./test's prompt (exit $status):"; cat "$work/run.out"; }
done

# As root and through sudo: one apt-get install for ./test and all it calls.
for how in "0 no" "1000 yes"; do
    : >"$work/installed"
    : >"$work/apt.log"
    run $how "$src/test"
    [ "$status" -eq 97 ] || { bad "./test (uid, sudo: $how) did not reach the build: exit $status"; cat "$work/run.out"; }
    for script in $called; do run $how "$src/$script"; done
    installs=$(grep -c '^apt-get install' "$work/apt.log" || true)
    [ "$installs" -eq 1 ] || { bad "uid, sudo: $how: $installs apt-get install calls, expected one"; cat "$work/apt.log"; }
done

[ $fail -eq 0 ] && echo "one prompt: ./run asks for $(echo $run_prompt | wc -w) packages, ./test for $(echo $test_prompt | wc -w)"
exit $fail
