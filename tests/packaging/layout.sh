# Sourced by the install and package checks: the installed layout and a PNG header reader.
APP_ID=io.github.tarvello98.tvl98
ICON_SIZES="16 24 32 48 64 128 256"
PRIVATE_LIBDIR=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/tvl98

# expected_files [deb]: every regular file an install puts under the prefix /usr,
# sorted. The Debian package holds the manual page compressed.
expected_files() {
    {
        echo usr/bin/tvl98
        echo "$PRIVATE_LIBDIR/libtvl98-print.so"
        echo "usr/share/applications/$APP_ID.desktop"
        echo "usr/share/metainfo/$APP_ID.metainfo.xml"
        echo "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
        for n in $ICON_SIZES; do echo "usr/share/icons/hicolor/${n}x${n}/apps/$APP_ID.png"; done
        echo usr/share/doc/tvl98/copyright
        echo usr/share/doc/tvl98/changelog.gz
        if [ "${1:-}" = deb ]; then echo usr/share/man/man1/tvl98.1.gz; else echo usr/share/man/man1/tvl98.1; fi
    } | LC_ALL=C sort
}

# same_files <label> <expected> <actual>: prints the difference and fails when the lists differ.
same_files() {
    [ "$2" = "$3" ] && return 0
    echo "FAIL: $1 differ from the expected set (- expected, + found):"
    printf '%s\n' "$2" | while read -r f; do printf '%s\n' "$3" | grep -qxF "$f" || echo "- $f"; done
    printf '%s\n' "$3" | while read -r f; do printf '%s\n' "$2" | grep -qxF "$f" || echo "+ $f"; done
    return 1
}

# png_size <file>: prints "<width>x<height>" from the PNG header, or fails for a non-PNG.
png_size() {
    [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = "89504e470d0a1a0a" ] || return 1
    set -- $(od -An -tu1 -j16 -N8 "$1")
    echo "$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))x$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))"
}
