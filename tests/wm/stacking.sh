#!/usr/bin/env bash
# Stacking and focus of the real program under a real window manager (openbox on a private
# Xvfb display): the deck named on the command line keeps the Deck Creator on top, its dialogs
# and its Sample hand stand above it, "Show" brings it to the front, "On top" neither moves it
# nor leaves it in front of the main window, the analysis windows offer only their close box, every window
# opens above the topmost main window, and Return at the close question keeps the program.
# Usage: stacking.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/session.sh"

printf 'Stone Warden\r\n' >"$scratch/t.tsd"
start_program "$program" "$scratch/t.tsd"
await_main_and_deck

# The design size is the outer size, the window manager's frame included.
read -r left right top bottom < <(xprop -id "$deck" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r width height < <(xwininfo -id "$deck" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ $((width + left + right))x$((height + top + bottom)) = 672x318 ] ||
    fail "outer size $((width + left + right))x$((height + top + bottom)), not 672x318"

# The open dialog of a topmost Deck Creator stands above it.
click "$deck" "${load[@]}"
eventually shown '^Load deck$' || fail "no open dialog"
eventually above "$(window '^Load deck$')" "$deck" || fail "the open dialog opened beneath the Deck Creator"
xdotool key Escape
eventually gone '^Load deck$' || fail "the open dialog did not close"

# So does the Sample hand that Ctrl+H deals there; Escape closes it.
eventually is_active "$deck" || fail "the Deck Creator did not get the focus back"
xdotool key ctrl+h
eventually shown '^Sample hand$' || fail "Ctrl+H in the Deck Creator showed no Sample hand"
eventually above "$(window '^Sample hand$')" "$deck" || fail "the Sample hand opened beneath the Deck Creator"
eventually is_active "$(window '^Sample hand$')" || fail "the Sample hand is not the active window"
xdotool key Escape
eventually gone '^Sample hand$' || fail "Escape did not close the Sample hand"

# Untick On top from the main window (its box lies under the Deck Creator, so move it aside
# first): the main window comes to the front.
xdotool windowmove --sync "$deck" 600 40
click "$main" "${deck_on_top[@]}"
eventually not_topmost "$deck" || fail "unticking the main window's box left the Deck Creator on top"
eventually above "$main" "$deck" || fail "unticking the main window's box left the main window behind"
eventually is_active "$main" || fail "unticking the main window's box left the main window inactive"

# Behind the main window, the Deck Creator comes back with "Show".
click "$main" "${show[@]}"
eventually above "$deck" "$main" || fail "Show left the Deck Creator behind the main window"
eventually is_active "$deck" || fail "Show did not make the Deck Creator active"

# Ticking On top while the Deck Creator is hidden does not move it at the next Show.
before=$(place "$deck")
click "$deck" "${hide[@]}"
eventually gone '^Deck Creator. Total' || fail "Hide did not hide the Deck Creator"
# The program takes the two clicks in the order the X server sends them: no wait between them.
click "$main" "${deck_on_top[@]}"
click "$main" "${show[@]}"
eventually shown '^Deck Creator. Total' || fail "Show did not show the Deck Creator"
deck=$(window '^Deck Creator. Total')
eventually topmost "$deck" || fail "the Deck Creator ticked while hidden is not on top"
[ "$(place "$deck")" = "$before" ] || fail "the Deck Creator moved from $before to $(place "$deck")"
# The analysis windows keep a fixed single border with the close box alone: no resizing or
# maximising is offered and their frame hints ask for neither a minimise nor a maximise button
# (openbox draws its minimise button all the same: it never lets these hints remove one).
fixed_frame() {
    local functions decorations
    xprop -id "$1" WM_NORMAL_HINTS | awk '/minimum size/{min=$NF" "$(NF-2)} /maximum size/{max=$NF" "$(NF-2)}
        END{exit !(min != "" && min == max)}' || return 1
    ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -qE 'ACTION_(RESIZE|MAXIMIZE)' || return 1
    read -r _ functions decorations _ < <(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
    # Functions: close 0x20, minimise 0x08, maximise 0x10; decorations: minimise 0x20, maximise 0x40.
    (((functions & 0x20) != 0 && (functions & 0x18) == 0 && (decorations & 0x60) == 0))
}
check_frame() {
    local name=$1 id
    click "$deck" "$2" "$3"
    eventually shown "^$name\$" || fail "the $name button shows no $name window"
    id=$(window "^$name\$")
    eventually fixed_frame "$id" || fail "the $name window offers more than its close box"
    wmctrl -c "$name"
    eventually gone "^$name\$" || fail "the close box did not hide the $name window"
}
check_frame Statistics "${deck_stats[@]}"
check_frame "Mana slots" "${mana[@]}"
check_frame "Deck colors" "${colors[@]}"

# With the main window on top, each window it or the Deck Creator opens comes up above it,
# and Escape closes it again.
click "$main" "${main_on_top[@]}"
eventually topmost "$main" || fail "the main window's own On top did not keep it on top"
opens_above_main() {
    local name=$1 from=$2 id
    click "$from" "$3" "$4"
    eventually shown "^$name\$" || fail "no $name window"
    id=$(window "^$name\$")
    above "$id" "$main" || fail "the $name window opened beneath the topmost main window"
    eventually is_active "$id" || fail "the $name window is not the active one"
    xdotool key Escape
    eventually gone "^$name\$" || fail "Escape did not close the $name window"
}
opens_above_main "Tessar Reader" "$main" "${about[@]}"
opens_above_main Statistics "$main" "${main_stats[@]}"
opens_above_main "Mana slots" "$deck" "${mana[@]}"
opens_above_main "Deck colors" "$deck" "${colors[@]}"
# "Show" brings a Deck Creator that is not on top up above the topmost main window too. The
# main window goes below the Deck Creator's place first, which it would otherwise cover.
xdotool windowmove --sync "$main" 0 420
click "$main" "${deck_on_top[@]}"
eventually not_topmost "$deck" || fail "unticking the main window's box left the Deck Creator on top"
click "$deck" "${hide[@]}"
eventually gone '^Deck Creator. Total' || fail "Hide did not hide the Deck Creator"
click "$main" "${show[@]}"
eventually shown '^Deck Creator. Total' || fail "Show did not show the Deck Creator"
deck=$(window '^Deck Creator. Total')
above "$deck" "$main" || fail "Show brought the Deck Creator up beneath the topmost main window"

# A card added from the main window leaves the deck unsaved; Return at the close question
# answers No: the program and the deck stay.
click "$main" "${first_row[@]}"
click "$main" "${main_add[@]}"
eventually shown '^Deck Creator. Total cards in the list: 2$' || fail "Add card did not add the card"
click "$main" "${exit_button[@]}"
eventually shown '^Warning$' || fail "closing with an unsaved deck did not ask"
xdotool key Return
eventually gone '^Warning$' || fail "Return did not answer the close question"
running || fail "Return at the close question ended the program"
shown '^Tessar Reader \(' || fail "Return at the close question closed the main window"
shown '^Deck Creator. Total cards in the list: 2$' || fail "the deck did not stay"
echo "stacking checks passed"
