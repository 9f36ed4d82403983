#!/usr/bin/env bash
# Installs into a throw-away prefix and runs the installed programs as a user would: the reader
# finds the samples through XDG_DATA_DIRS, a portable copy reads its own folder even when the
# folder's name is not UTF-8, and --help/--version need no display.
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

desktop-file-validate "$prefix/share/applications/tessar-reader.desktop"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null
fi
for size in 48x48 64x64 128x128 256x256 scalable; do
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

# Starts the reader offscreen in a fresh home and prints the number of cards it shows.
cards_shown() {
    local log="$scratch/reader.log" home="$scratch/home-$RANDOM"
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
echo "install test passed"
