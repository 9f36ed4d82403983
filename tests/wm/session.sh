# The real program under a real window manager: a private Xvfb display with openbox, and the
# helpers the window manager tests share to find windows and read their stacking. Sourced by
# each test after `set -euo pipefail` (and by scripts/screenshots.sh, which sets SESSION_SCREEN
# to a smaller screen); after it, $scratch is a throw-away folder that holds HOME
# and XDG_DATA_HOME, and `start_program` starts the program under test.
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
    cat "$scratch/program.log" >&2 2>/dev/null || true
    exit 1
}

# Polls a command for up to thirty seconds: under the whole suite's load a display or a window
# can take that long to come up.
eventually() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# openbox's home too, so that displays started side by side share nothing.
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
mkdir -p "$HOME"
Xvfb -displayfd 3 -screen 0 "${SESSION_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
eventually test -s "$scratch/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$scratch/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
eventually wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

export QT_QPA_PLATFORM=xcb
# A print service that is not there: no default printer, and the machine's own is never asked.
export CUPS_SERVER="$scratch/no-print-service.sock"

# Starts PROGRAM with the arguments that follow; its id is in $program_pid.
start_program() {
    "$@" >"$scratch/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
}
running() { kill -0 "$program_pid" 2>/dev/null; }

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
# True when window $1 stands above each of the windows that follow.
above() {
    local order upper lower other
    order=$(stacking | tr ' ' '\n')
    upper=$(grep -nx "$(hex "$1")" <<<"$order" | cut -d: -f1)
    [ -n "$upper" ] || return 1
    for other in "${@:2}"; do
        lower=$(grep -nx "$(hex "$other")" <<<"$order" | cut -d: -f1)
        [ -n "$lower" ] && [ "$upper" -gt "$lower" ] || return 1
    done
}
shown() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }
is_active() { [ "$(active)" = "$(hex "$1")" ]; }
topmost() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
not_topmost() { ! topmost "$1"; }
place() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x "," y}'; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# The windows of a program started with a command-line deck, once both are shown: $main and
# $deck, the Deck Creator kept on top.
await_main_and_deck() {
    eventually shown '^Deck Creator. Total' || fail "the command-line deck shows no Deck Creator"
    # The main window's caption gives the card count from its first timer tick on.
    eventually shown '^Tessar Reader \(' || fail "no main window"
    main=$(window '^Tessar Reader \(')
    deck=$(window '^Deck Creator. Total')
    eventually topmost "$deck" || fail "the command-line deck does not keep the Deck Creator on top"
}

# Places in the windows' own coordinates. The Deck Creator's button panel stands at (104, 216):
load=(256 261)
hide=(332 235)
mana=(396 235)
print=(396 261)
deck_stats=(460 235)
colors=(460 261)
# The main window's card table at (8, 8), its Deck Creator panel at (8, 248), its program panel
# at (8, 392):
first_row=(100 35)
deck_on_top=(22 312)
show=(48 338)
main_add=(48 364)
main_on_top=(22 430)
main_stats=(48 460)
about=(48 490)
exit_button=(48 518)
