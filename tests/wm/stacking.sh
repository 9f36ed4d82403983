#!/usr/bin/env bash
# Stacking and focus of the real program under a real window manager (openbox on a private
# Xvfb display): the deck named on the command line keeps the Deck Creator on top, its dialogs
# stand above it, "Show" brings it to the front, "On top" neither moves it nor leaves it in
# front of the main window, and the analysis windows offer only their close box.
# Usage: stacking.sh PROGRAM
set -euo pipefail
program=$1
for tool in Xvfb openbox wmctrl xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
pids=()
cleanup() {
    # The program first, the display last.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    wmctrl -l >&2 || true
    exit 1
}

# Polls a command for up to ten seconds.
eventually() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
eventually test -s "$scratch/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$scratch/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
eventually wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

export QT_QPA_PLATFORM=xcb HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
mkdir -p "$HOME"
printf 'Stone Warden\r\n' >"$scratch/t.tsd"
"$program" "$scratch/t.tsd" >"$scratch/program.log" 2>&1 &
pids+=($!)

hex() { printf '0x%x' "$1"; }
# The first shown window whose name matches the pattern.
window() {
    local list
    # A window that goes while it is listed fails the listing: list again.
    until list=$(wmctrl -l 2>/dev/null); do sleep 0.05; done
    awk -v pattern="$1" '{ id = $1; $1 = $2 = $3 = ""; sub(/^ +/, "") }
        $0 ~ pattern { print id; exit }' <<<"$list"
}
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
# True when window $1 stands above window $2.
above() {
    local order upper lower
    order=$(stacking)
    upper=$(tr ' ' '\n' <<<"$order" | grep -nx "$(hex "$1")" | cut -d: -f1)
    lower=$(tr ' ' '\n' <<<"$order" | grep -nx "$(hex "$2")" | cut -d: -f1)
    [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}
shown() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }
is_active() { [ "$(active)" = "$(hex "$1")" ]; }
topmost() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
not_topmost() { ! topmost "$1"; }
place() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x "," y}'; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

eventually shown '^Deck Creator. Total' || fail "the command-line deck shows no Deck Creator"
# The main window's caption gives the card count from its first timer tick on.
eventually shown '^Tessar Reader' || fail "no main window"
main=$(window '^Tessar Reader')
deck=$(window '^Deck Creator. Total')
eventually topmost "$deck" || fail "the command-line deck does not keep the Deck Creator on top"

# The design size is the outer size, the window manager's frame included.
read -r left right top bottom < <(xprop -id "$deck" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r width height < <(xwininfo -id "$deck" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ $((width + left + right))x$((height + top + bottom)) = 672x318 ] ||
    fail "outer size $((width + left + right))x$((height + top + bottom)), not 672x318"

# Places in the windows' own coordinates: the Deck Creator's button panel stands at (104, 216),
# the main window's Deck Creator panel at (8, 248).
load=(256 261)
hide=(332 235)
mainOnTop=(22 312)
show=(48 338)

# The open dialog of a topmost Deck Creator stands above it.
click "$deck" "${load[@]}"
eventually shown '^Load deck$' || fail "no open dialog"
eventually above "$(window '^Load deck$')" "$deck" || fail "the open dialog opened beneath the Deck Creator"
xdotool key Escape
eventually gone '^Load deck$' || fail "the open dialog did not close"

# Untick On top from the main window (its box lies under the Deck Creator, so move it aside
# first): the main window comes to the front.
xdotool windowmove --sync "$deck" 600 40
click "$main" "${mainOnTop[@]}"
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
click "$main" "${mainOnTop[@]}"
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
check_frame Statistics 460 235
check_frame "Mana slots" 396 235
check_frame "Deck colors" 460 261
echo "stacking checks passed"
