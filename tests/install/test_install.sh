#!/usr/bin/env bash
# Installs into a throw-away prefix and runs the installed programs as a user would: the reader
# finds the samples through XDG_DATA_DIRS, a portable copy reads its own folder even when the
# folder's name is not UTF-8, --help/--version need no display, and a deck opened the way the
# desktop opens it (gio open) starts the installed program, or a portable copy while it exists.
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

programs=$(ls "$prefix/bin" | tr '\n' ' ')
[ "$programs" = "tessar-cli tessar-reader " ] || fail "bin/ holds: $programs"
[ -x "$prefix/libexec/tessar-reader/tessar-cli-sheets" ] || fail "no sheets writer in libexec/"

id=io.github.tessar_reader.TessarReader
desktop-file-validate "$prefix/share/applications/$id.desktop"
# The install refreshed the prefix's databases.
grep -qx '50:application/x-tessar-reader-deck:\*.tsd' "$prefix/share/mime/globs2" ||
    fail "the prefix's MIME database does not know *.tsd"
grep -qx "application/x-tessar-reader-deck=$id.desktop;" \
    "$prefix/share/applications/mimeinfo.cache" || fail "the desktop database lacks the entry"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo launches another desktop id"
# Each screenshot is one of the repository's pictures.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
pictures=$(sed -n 's|.*<image>.*/docs/\(.*\)</image>.*|\1|p' "$metainfo")
[ -n "$pictures" ] || fail "the metainfo shows no screenshot"
for picture in $pictures; do
    [ -f "$source_dir/docs/$picture" ] || fail "screenshot docs/$picture is not in the repository"
done
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 scalable; do
    ls "$prefix/share/icons/hicolor/$size/apps/tessar-reader."* >/dev/null ||
        fail "no $size icon"
done

# No display at all: neither program may need one to answer.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
"${nodisplay[@]}" "$prefix/bin/tessar-reader" --help | grep -q -- "--spoilers" ||
    fail "--help does not list --spoilers"
"${nodisplay[@]}" "$prefix/bin/tessar-reader" --version | grep -qx "Tessar Reader $version" ||
    fail "--version"
"${nodisplay[@]}" "$prefix/bin/tessar-cli" --version | grep -q "$version" || fail "cli --version"
grep -q "Tessar Reader $version" "$prefix/share/man/man1/tessar-cli.1" || fail "man page version"
# Without a display the reader says why in a line, with its name, and ends with status 1.
for args in "--bogus" ""; do
    status=0
    "${nodisplay[@]}" "$prefix/bin/tessar-reader" $args 2>"$scratch/err" || status=$?
    [ "$status" = 1 ] || fail "tessar-reader $args without a display: status $status"
    head -1 "$scratch/err" | grep -qE "^tessar-reader: (Unknown option 'bogus'|no display)" ||
        fail "tessar-reader $args without a display says: $(cat "$scratch/err")"
done
status=0
QT_QPA_PLATFORM=offscreen "$prefix/bin/tessar-reader" --bogus 2>"$scratch/err" || status=$?
[ "$status" = 1 ] && grep -q "^tessar-reader: Unknown option 'bogus'" "$scratch/err" ||
    fail "tessar-reader --bogus: status $status, $(cat "$scratch/err")"

# Starts the reader offscreen in a fresh home (or $READER_HOME) and prints the number of cards
# it shows.
cards_shown() {
    local home="${READER_HOME:-$scratch/home-$RANDOM}" log
    # A log of its own: the background reader opens its log only once it runs, and a shared one
    # could still hold the last reader's line when the polling starts.
    log=$(mktemp "$scratch/reader.XXXXXX")
    mkdir -p "$home"
    HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
        QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="tessar.catalogue.info=true" \
        "$@" 2>"$log" &
    local pid=$! line=""
    for _ in $(seq 200); do
        line=$(grep -m1 "cards from" "$log" || true)
        [ -n "$line" ] || ! kill -0 "$pid" 2>/dev/null && break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$line" ] || { cat "$log" >&2; fail "the reader did not report its catalogue"; }
    echo "$line" | sed -E 's/.*: ([0-9]+) cards from.*/\1/'
}

samples="$prefix/share/tessar-reader/spoilers"
# The installed tessar-cli hands sheets to the writer in libexec/, with the catalogue it chose
# itself: here the spoiler file lying beside it.
cp "$samples/Northlands.tsp" "$prefix/bin/"
(cd "$scratch" && XDG_DATA_HOME="$scratch/none" XDG_DATA_DIRS="$scratch/none" \
    "$prefix/bin/tessar-cli" sheets "$source_dir/tests/data/northlands16.tsd" deck.pdf) |
    grep -q "Wrote 2 sheets of 16 cards" || fail "installed tessar-cli sheets"
[ "$(head -c 4 "$scratch/deck.pdf")" = "%PDF" ] || fail "installed sheets wrote no PDF"
rm "$prefix/bin/Northlands.tsp"
expected=$("$prefix/bin/tessar-cli" dump "$samples" | wc -l)
[ "$expected" -gt 0 ] || fail "no sample cards"
shown=$(cd "$scratch" && XDG_DATA_DIRS="$prefix/share" cards_shown "$prefix/bin/tessar-reader")
[ "$shown" = "$expected" ] || fail "installed reader shows $shown cards, not $expected"

# A portable copy in a folder whose name is not UTF-8, started from a folder with other cards.
portable="$scratch/portable-"$'\xff'
decoy="$scratch/decoy"
mkdir -p "$portable" "$decoy"
cp "$prefix/bin/tessar-reader" "$portable/"
cp "$samples/Northlands.tsp" "$portable/"
cp "$samples/Tidewater.tsp" "$decoy/"
expected=$("$prefix/bin/tessar-cli" dump "$portable" | wc -l)
[ "$expected" != "$("$prefix/bin/tessar-cli" dump "$decoy" | wc -l)" ] || fail "decoy too alike"
shown=$(cd "$decoy" && XDG_DATA_DIRS="$prefix/share" cards_shown "$portable/tessar-reader")
[ "$shown" = "$expected" ] || fail "portable copy shows $shown cards, not $expected"

# A folder named on the command line wins over the program's own.
expected=$("$prefix/bin/tessar-cli" dump "$decoy" | wc -l)
shown=$(cards_shown "$portable/tessar-reader" --spoilers "$decoy")
[ "$shown" = "$expected" ] || fail "--spoilers shows $shown cards, not $expected"
# Opening a deck as the desktop does, in a home of its own, with the prefix installed on the
# PATH and in XDG_DATA_DIRS.
desk="$scratch/desk"
mkdir -p "$desk"
printf 'Frost Herald\r\n' >"$desk/my deck.tsd"
export READER_HOME="$desk" PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$prefix/share:/usr/share"
user_entry="$desk/.local/share/applications/$id.Portable.desktop"

# Ends the program that was started with the deck; fails when none starts in 10 s.
opened_by() {
    local program=$1 proc
    for _ in $(seq 100); do
        for proc in /proc/[0-9]*; do
            [ "$(readlink "$proc/exe" 2>/dev/null)" = "$program" ] || continue
            tr '\0' '\n' <"$proc/cmdline" 2>/dev/null | grep -qxF -- "$desk/my deck.tsd" || continue
            kill "${proc#/proc/}"
            return 0
        done
        sleep 0.1
    done
    return 1
}
gio_open() {
    HOME="$desk" XDG_DATA_HOME="$desk/.local/share" XDG_CONFIG_HOME="$desk/.config" \
        QT_QPA_PLATFORM=offscreen gio open "$desk/my deck.tsd" 2>>"$scratch/opened.log"
}

if command -v gio >/dev/null; then
    gio_open || fail "gio open failed"
    opened_by "$prefix/bin/tessar-reader" || fail "gio open did not start the installed program"
    [ ! -e "$user_entry" ] || fail "the installed program wrote an entry of its own"

    # A portable copy registers itself for the user; decks open with it while it is there.
    copy="$scratch/build copy"
    mkdir -p "$copy"
    cp "$prefix/bin/tessar-reader" "$samples/Northlands.tsp" "$copy/"
    cards_shown "$copy/tessar-reader" >/dev/null
    [ -e "$user_entry" ] || fail "the portable copy wrote no entry"
    gio_open && opened_by "$copy/tessar-reader" || fail "gio open did not start the portable copy"

    # Once it is deleted, decks open with the installed program again, which drops the entry.
    rm -r "$copy"
    gio_open && opened_by "$prefix/bin/tessar-reader" ||
        fail "gio open did not start the installed program after the copy was deleted"
    cards_shown "$prefix/bin/tessar-reader" >/dev/null
    [ ! -e "$user_entry" ] || fail "the entry of the deleted copy stayed"
fi
echo "install test passed"
