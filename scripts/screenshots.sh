#!/usr/bin/env bash
# Renews the README's pictures in docs/ from the real program: the main window with the Deck
# Creator, the Mana slots window, a printed sheet and the Sample hand window. The program runs
# on the bundled samples under openbox on a private Xvfb display, with a throw-away home.
# Usage: scripts/screenshots.sh [BUILD]   (BUILD defaults to build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
docs=$root/docs
reader=$build/bin/tessar-reader
cli=$build/bin/tessar-cli
for tool in Xvfb openbox wmctrl xdotool xwininfo xprop xwd xwdtopnm pamcut pamdepth pnmquant pnmtopng pngtopnm pdftoppm; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is not installed" >&2; exit 1; }
done
[ -x "$reader" ] && [ -x "$cli" ] || { echo "screenshots.sh: build $build first" >&2; exit 1; }

# The display, the window manager and the helpers the window manager tests use.
SESSION_SCREEN=700x900x24
source "$root/tests/wm/session.sh"
# Writes the picture on standard input as a small PNG: the windows use few colours.
png() { pamdepth 255 | pnmquant 256 2>/dev/null | pnmtopng -compression 9 >"$1"; }
# Saves the screen's rectangle X Y W H as a PNG.
grab() {
    xwd -root -silent | xwdtopnm 2>/dev/null |
        pamcut -left "$1" -top "$2" -width "$3" -height "$4" | png "$5"
}
# Saves one window with its frame as a PNG.
grab_window() {
    local x y w h left right top bottom
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    grab $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) "$2"
}

mkdir -m 0700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/home/.config"
# A deck of cards from the three sample editions.
printf '%s\r\n' "Stone Warden" "Stone Warden" "Frost Herald" "Glacier Titan" "Quick Spark" \
    "Quick Spark" "Ember Drake" "Cinder Giant" "Lava Spout" "Pearl Diver" "Sea Hag" \
    "Undertow" "Shield Maiden" "Wolf Pack Leader" "Tidal Mill" "Frozen Tomb" >"$scratch/Winter.tsd"

"$reader" --spoilers "$root/data/samples" "$scratch/Winter.tsd" >"$scratch/program.log" 2>&1 &
pids+=($!)
eventually shown '^Deck Creator. Total' || fail "no Deck Creator"
eventually shown '^Tessar Reader \(' || fail "no main window"
main=$(window '^Tessar Reader \(')
deck=$(window '^Deck Creator. Total')

# The main window above, the Deck Creator below it; a name search fills the details panel.
xdotool windowmove --sync "$main" 4 4
xdotool windowmove --sync "$deck" 4 580
# The search box of the details panel (87, 248) lies at (384, 4) in the panel.
click "$main" 520 262
xdotool type --delay 50 "fro"
sleep 1
grab 0 0 700 900 "$docs/main-window.png"

# "Mana slots" on the Deck Creator's button panel (104, 216).
click "$deck" 396 235
eventually shown '^Mana slots' || fail "no Mana slots window"
sleep 1
grab_window "$(window '^Mana slots')" "$docs/analysis.png"

# The deck's first printed sheet, as tessar-cli writes it.
"$cli" sheets "$scratch/Winter.tsd" "$scratch/sheet.pdf" "$root/data/samples" >/dev/null
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$scratch/sheet.pdf" "$scratch/sheet"
pngtopnm "$scratch/sheet.png" | png "$docs/sheet.png"

# A sample hand of a 60-card deck (six of each of four lands, four of each of nine spells) in
# a second run of the program, with a deck card selected for its odds by turn.
for land in "Salt Marsh" "Volcanic Isle" "Ice Floe Bridge" "Reef Shallows"; do
    for _ in 1 2 3 4 5 6; do printf '%s\r\n' "$land"; done
done >"$scratch/Coast.tsd"
for spell in "Quick Spark" "Ember Drake" "Cinder Giant" "Frost Herald" "Pine Sentry" \
    "Coral Ward" "Pearl Diver" "Undertow" "Calm Waters"; do
    for _ in 1 2 3 4; do printf '%s\r\n' "$spell"; done
done >>"$scratch/Coast.tsd"
"$reader" --spoilers "$root/data/samples" "$scratch/Coast.tsd" >>"$scratch/program.log" 2>&1 &
pids+=($!)
eventually shown '^Deck Creator. Total cards in the list: 60' || fail "no Deck Creator of 60 cards"
coast=$(window '^Deck Creator. Total cards in the list: 60')
# The deck list's first row, then Ctrl+H there.
click "$coast" 60 40
xdotool key ctrl+h
eventually shown '^Sample hand$' || fail "no Sample hand window"
sleep 1
grab_window "$(window '^Sample hand$')" "$docs/sample-hand.png"
echo "wrote $docs/main-window.png, $docs/analysis.png, $docs/sheet.png and $docs/sample-hand.png"
