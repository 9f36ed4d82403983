#!/usr/bin/env bash
# A print run that fails at once, under a real window manager: with the Deck Creator on top and
# no default printer, "Print deck" and Yes bring the error box up above the Deck Creator and the
# preview the moment it is mapped, every time, however soon after the question it comes; the
# preview, which keeps showing the first page, is centred with its frame.
# Usage: print_error.sh PROGRAM [RUNS]
set -euo pipefail
program=$1
runs=${2:-20}
source "$(dirname "$0")/session.sh"

printf 'Stone Warden\r\n' >"$scratch/t.tsd"
start_program "$program" "$scratch/t.tsd"
await_main_and_deck

# The corner of the window's frame, and its outer size.
frame_place() {
    local left right top bottom x y width height
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r x y width height < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}
# The 1280 x 1024 screen less the outer size, halved, rounded towards zero.
centred() {
    local x y width height
    read -r x y width height < <(frame_place "$1")
    [ "$x" -eq $(((1280 - width) / 2)) ] && [ "$y" -eq $(((1024 - height) / 2)) ]
}

for run in $(seq "$runs"); do
    click "$deck" "${print[@]}"
    eventually shown '^Confirm$' || fail "run $run: Print deck did not ask"
    # Yes is the question's default button.
    xdotool key Return
    eventually shown '^Tessar Reader$' || fail "run $run: no error box"
    box=$(window '^Tessar Reader$')
    preview=$(window '^Print preview')
    [ -n "$preview" ] || fail "run $run: the preview did not stay open"
    # At first sight, not after a while: no timing may decide it.
    above "$box" "$deck" "$preview" || fail "run $run: the error box came up beneath $(stacking)"
    # The page on show is centred with the window's frame, as every later page would be.
    eventually centred "$preview" || fail "run $run: the preview's frame stands at $(frame_place "$preview")"
    xdotool key Return
    eventually gone '^Tessar Reader$' || fail "run $run: OK did not close the error box"
    wmctrl -c 'Print preview'
    eventually gone '^Print preview' || fail "run $run: the preview did not close"
done
echo "the error box came up above the Deck Creator in $runs runs of $runs"
