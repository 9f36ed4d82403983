# Sourced by the tests that start the real program: a private Xvfb display with openbox, removed
# with everything started on it at exit, and the helpers to wait for and find windows.
# Before sourcing: `set -euo pipefail`; after it, $scratch is a throw-away folder and HOME and
# XDG_DATA_HOME lie in it (openbox's too, so that displays started side by side share nothing).
for tool in Xvfb openbox wmctrl xdotool; do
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

# Polls a command for up to ten seconds.
eventually() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
mkdir -p "$HOME"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
eventually test -s "$scratch/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$scratch/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
eventually wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

export QT_QPA_PLATFORM=xcb

# The ids of the shown windows whose name matches the pattern.
windows() {
    local list
    # A window that goes while it is listed fails the listing: list again.
    until list=$(wmctrl -l 2>/dev/null); do sleep 0.05; done
    awk -v pattern="$1" '{ id = $1; $1 = $2 = $3 = ""; sub(/^ +/, "") } $0 ~ pattern { print id }' <<<"$list"
}
shown() { [ -n "$(windows "$1")" ]; }
gone() { [ -z "$(windows "$1")" ]; }
