#!/usr/bin/env bash
# Checks of an installed pigmix tree and of its Debian package, one mode per test.
# Any message a validator or man prints fails the check, so new warnings are not missed.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" > /dev/null || fail "$1 not found: install $2 (scripts/setup.sh lists it)"
}

# Runs a command; any exit status but 0 or any output on standard error fails, and then its
# output is shown.
quiet() {
    local out err
    out=$(mktemp)
    err=$(mktemp)
    if ! "$@" > "$out" 2> "$err" || [ -s "$err" ]; then
        cat "$out" "$err" >&2
        rm -f "$out" "$err"
        fail "$*"
    fi
    rm -f "$out" "$err"
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    echo "${w}x${h}"
}

mode=$1
shift
case $mode in
install)  # cmake prefix-dir stage-dir
    cmake=$1 build=$2 stage=$3
    rm -rf "$stage"
    "$cmake" --install "$build" --prefix "$stage" > /dev/null
    ;;

layout)  # stage-dir app-id icon-size...
    stage=$1 id=$2
    shift 2
    for f in bin/pigmix bin/pigline; do
        [ -x "$stage/$f" ] || fail "$f missing or not executable"
    done
    for f in share/pigmix/emb.txt share/pigmix/base.css \
        "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
        "share/icons/hicolor/scalable/apps/$id.svg" \
        share/man/man1/pigmix.1.gz share/man/man1/pigline.1.gz; do
        [ -s "$stage/$f" ] || fail "$f missing or empty"
    done
    # Side files beside the program would switch an installed copy into portable mode.
    for f in emb.txt base.css pigmix.ini fav.csv; do
        [ ! -e "$stage/bin/$f" ] || fail "bin/$f installed beside the program"
    done
    cmp -s "$stage/share/pigmix/emb.txt" "$(dirname "$0")/../../resources/emb.txt" ||
        fail "share/pigmix/emb.txt differs from resources/emb.txt"
    for size in "$@"; do
        png="$stage/share/icons/hicolor/${size}x${size}/apps/$id.png"
        [ -f "$png" ] || fail "${size} px icon missing"
        [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
    done
    desktop="$stage/share/applications/$id.desktop"
    grep -qx "Icon=$id" "$desktop" || fail "desktop entry does not name the icon $id"
    grep -qx 'Exec=pigmix %F' "$desktop" || fail "desktop entry does not start pigmix %F"
    ;;

desktop)  # desktop-file
    need desktop-file-validate desktop-file-utils
    # The required categories name two main categories, which earns a hint; hints are advice,
    # errors and warnings are not.
    out=$(desktop-file-validate "$1" 2>&1) || {
        echo "$out" >&2
        fail "desktop-file-validate $1"
    }
    if grep -v ': hint: ' <<< "$out" | grep -q .; then
        echo "$out" >&2
        fail "desktop-file-validate $1"
    fi
    ;;

appstream)  # metainfo-file stage-dir
    need appstreamcli appstream
    quiet appstreamcli validate --no-net --strict "$1"
    # The tree check also finds the desktop entry the metainfo file launches.
    quiet appstreamcli validate-tree --no-net --strict "$2"
    ;;

man)  # page
    need man man-db
    quiet env LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$1"
    ;;

pigline-example)  # pigline.1.gz pigline
    need faketime faketime
    # The page's example: the first lines pigline prints at the start of 1970 (UTC).
    expected=$(zcat "$1" | awk '/^\.SH EXAMPLES/ {ex = 1} ex && /^"#/' | tr -d '\r')
    [ -n "$expected" ] || fail "no example lines in $1"
    count=$(wc -l <<< "$expected")
    actual=$(TZ=UTC faketime '1970-01-01 00:00:00' "$2" "$count" | tr -d '\r')
    [ "$expected" = "$actual" ] || fail "example in $1 is not what pigline prints: $actual"
    ;;

deb)  # CPackConfig.cmake output-dir app-id
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    config=$1 out=$2 id=$3
    rm -rf "$out"
    cpack --config "$config" -G DEB -B "$out" > "$out.log" 2>&1 || {
        cat "$out.log" >&2
        fail "cpack -G DEB"
    }
    debs=("$out"/pigmix_*.deb)
    [ -f "${debs[0]}" ] || fail "no pigmix_*.deb in $out"
    deb=${debs[0]}
    depends=$(dpkg-deb --field "$deb" Depends)
    names=$(tr ',|' '\n\n' <<< "$depends" | awk '{print $1}')
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
        grep -Fqx "$lib" <<< "$names" || fail "Depends lacks $lib: $depends"
    done
    [ "$(dpkg-deb --field "$deb" Section)" = graphics ] || fail "section is not graphics"
    [ -n "$(dpkg-deb --field "$deb" Maintainer)" ] || fail "no maintainer"
    contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
    for f in ./usr/bin/pigmix ./usr/bin/pigline ./usr/share/pigmix/emb.txt \
        ./usr/share/pigmix/base.css "./usr/share/applications/$id.desktop" \
        "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
        ./usr/share/man/man1/pigmix.1.gz ./usr/share/man/man1/pigline.1.gz; do
        grep -qx "$f" <<< "$contents" || fail "$f not in the package"
    done
    # Nothing of the build tree's test programs, benchmarks or helpers.
    if grep -E '^\./usr/bin/' <<< "$contents" | grep -Evx '\./usr/bin/(pigmix|pigline)' |
        grep -E '[^/]$'; then
        fail "unexpected programs in the package"
    fi
    ;;

*)
    fail "unknown check $mode"
    ;;
esac
