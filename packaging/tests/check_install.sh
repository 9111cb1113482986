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
        share/doc/pigmix/copyright \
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
    # Hints too: a second main category, for one, puts the entry into two menus.
    out=$(desktop-file-validate "$1" 2>&1) && [ -z "$out" ] || {
        echo "$out" >&2
        fail "desktop-file-validate $1"
    }
    ;;

window-class)  # stage-dir desktop-file
    # The installed program's window carries the class its desktop entry names, so that a
    # desktop groups the window with the entry's icon; and starting it creates no file.
    need Xvfb xvfb
    need xdotool xdotool
    need xprop x11-utils
    stage=$1 desktop=$2
    class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    [ -n "$class" ] || fail "no StartupWMClass in $desktop"
    home=$(mktemp -d)
    mkdir -m 700 "$home/runtime"
    xvfb_pid='' pigmix_pid=''
    # shellcheck disable=SC2317  # run on exit
    finish() {
        [ -z "$pigmix_pid" ] || kill "$pigmix_pid" 2> /dev/null || true
        [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2> /dev/null || true
        wait 2> /dev/null || true
        rm -rf "$home"
    }
    trap finish EXIT
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3> "$home/display" 2> /dev/null &
    xvfb_pid=$!
    for _ in $(seq 300); do
        [ -s "$home/display" ] && break
        sleep 0.1
    done
    [ -s "$home/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$home/display")"
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb "$stage/bin/pigmix" \
        > "$home/out" 2>&1 &
    pigmix_pid=$!
    windows=''
    for _ in $(seq 600); do
        windows=$(xdotool search --onlyvisible --class "^$class\$" 2> /dev/null || true)
        [ -n "$windows" ] && break
        kill -0 "$pigmix_pid" 2> /dev/null || break
        sleep 0.1
    done
    [ -n "$windows" ] || {
        cat "$home/out" >&2
        fail "no window of class $class within 60 s"
    }
    # The search ignores case; the desktop's match does not.
    for window in $windows; do
        wm_class=$(xprop -id "$window" WM_CLASS)
        [[ $wm_class == *", \"$class\"" ]] || fail "window class is $wm_class, not $class"
    done
    created=$(cd "$home" && find config data -mindepth 0 2> /dev/null || true)
    [ -z "$created" ] || fail "the start created $created"
    ;;

lintian)  # deb-dir
    need lintian lintian
    debs=("$1"/pigmix_*.deb)
    [ -f "${debs[0]}" ] || fail "no pigmix_*.deb in $1"
    # Every tag is shown; only errors and warnings fail.
    out=$(lintian --display-info --fail-on error,warning "${debs[0]}" 2> /dev/null) || {
        echo "$out" >&2
        fail "lintian ${debs[0]}"
    }
    echo "$out"
    if grep -E '^[EW]: ' <<< "$out"; then
        fail "lintian ${debs[0]}"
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
    # Without a maintainer to name, no package is made, and the message says what to set.
    if env -u DEBFULLNAME -u DEBEMAIL -u NAME -u EMAIL \
        cpack --config "$config" -G DEB -B "$out" > "$out.log" 2>&1; then
        fail "cpack made a package without a maintainer"
    fi
    grep -q 'DEBFULLNAME' "$out.log" && grep -q 'DEBEMAIL' "$out.log" || {
        cat "$out.log" >&2
        fail "cpack without a maintainer does not say what to set"
    }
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
    maintainer=$(dpkg-deb --field "$deb" Maintainer)
    [ "$maintainer" = "$DEBFULLNAME <$DEBEMAIL>" ] || fail "maintainer is $maintainer"
    unpacked="$out/unpacked"
    dpkg-deb -R "$deb" "$unpacked"
    # Debian's hardening: a read-only relocation table bound at start-up, and the fortified C
    # library where pigmix calls what it fortifies.
    # (Read whole first: grep -q ending a pipe early would fail it under pipefail.)
    for program in pigmix pigline; do
        elf="$unpacked/usr/bin/$program"
        segments=$(readelf -l "$elf")
        grep -q GNU_RELRO <<< "$segments" || fail "$program has no RELRO segment"
        dynamic=$(readelf -d "$elf")
        grep -Eq 'FLAGS_1.*\bNOW\b' <<< "$dynamic" || fail "$program is not bound at start-up"
    done
    symbols=$(objdump -T "$unpacked/usr/bin/pigmix")
    grep -Eq '__[a-z]+_chk\b' <<< "$symbols" || fail "pigmix calls no fortified function"
    # No stand-in address anywhere: not in the fields, the metainfo, the pages or the programs.
    if grep -r -a -o -E '[[:alnum:]._%+-]*@?example\.(com|net|org)[[:alnum:]/._-]*' \
        --exclude=md5sums "$unpacked" | grep -v -F "$DEBEMAIL"; then
        fail "a stand-in address in the package"
    fi
    contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
    for f in ./usr/bin/pigmix ./usr/bin/pigline ./usr/share/pigmix/emb.txt \
        ./usr/share/pigmix/base.css "./usr/share/applications/$id.desktop" \
        "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
        ./usr/share/man/man1/pigmix.1.gz ./usr/share/man/man1/pigline.1.gz \
        ./usr/share/doc/pigmix/copyright ./usr/share/doc/pigmix/changelog.gz; do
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
