#!/usr/bin/env bash
# Measures what a user of the real window gets: for each ordinary action, the longest stall of
# the program's event loop (xlat pings the window every millisecond while it handles the input),
# and the time from launch to the mapped main window beside an empty Qt window of the same size.
# The program runs on the corpus under openbox on a private Xvfb display, with a throw-away
# home; nothing of the repository is built, only the two measuring tools and the empty window.
# Usage: scripts/measure-window.sh [--runs N] [--starts N] [--shots DIR] READER CLI CORPUS
#   READER, CLI: the tessar-reader and tessar-cli to measure; CORPUS: a folder of spoiler files
#   --runs N    sessions of every action (3); each prints its figures, then the medians follow
#   --starts N  launches of the program and of the empty window in each session (3)
#   --shots DIR a PNG of the screen after each action of the first run, to check the clicks
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=3
starts=3
shots=
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    --shots) shots=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
    *) break ;;
    esac
done
[ $# -eq 3 ] || { sed -n '7,11s/^# \{0,1\}//p' "$0" >&2; exit 2; }
reader=$(realpath "$1")
cli=$(realpath "$2")
corpus=$(realpath "$3")
[ -x "$reader" ] && [ -x "$cli" ] || { echo "measure-window.sh: $1 or $2 is not a program" >&2; exit 2; }
compgen -G "$corpus/*.tsp" >/dev/null || { echo "measure-window.sh: no spoiler files in $3" >&2; exit 2; }
tools=
for folder in "$root/../shared/tools" /work/shared/tools; do
    [ -f "$folder/xlat.c" ] && [ -f "$folder/xwatch.c" ] && { tools=$folder; break; }
done
[ -n "$tools" ] || { echo "measure-window.sh: no xlat.c and xwatch.c in ../shared/tools" >&2; exit 2; }
for tool in gcc g++ pkg-config taskset wc ${shots:+xwd xwdtopnm pnmtopng}; do
    command -v "$tool" >/dev/null || { echo "measure-window.sh: $tool is not installed" >&2; exit 2; }
done

SESSION_SCREEN=1400x1100x24
source "$root/tests/wm/session.sh"
mkdir -m 0700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/home/.config"
bin=$scratch/bin
mkdir "$bin"
gcc -O2 -o "$bin/xwatch" "$tools/xwatch.c" -lX11 -lXdamage
gcc -O2 -o "$bin/xlat" "$tools/xlat.c" -lX11 -lXtst
# The floor of the start: a Qt window of the main window's size that loads nothing.
cat >"$scratch/empty.cpp" <<'EOF'
#include <QApplication>
#include <QTimer>
#include <QWidget>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.setFixedSize(676, 546);
    window.show();
    // Renamed once shown, as the main window is: a name given before xwatch watches the window
    // would never be seen.
    QTimer::singleShot(100, &window, [&window] {
        window.setWindowTitle(QStringLiteral("Empty window Total: 0"));
    });
    return app.exec();
}
EOF
# shellcheck disable=SC2046
g++ -O2 -fPIC -o "$bin/empty" "$scratch/empty.cpp" $(pkg-config --cflags --libs Qt6Widgets)

# The decks: the corpus's first million names (from the start again when it has fewer), and a
# thousand of them spread over it.
big_deck=$scratch/million.tsd
small_deck=$scratch/thousand.tsd
LC_ALL=C awk -F'\t' '/^Card Name:/ { name[n++] = $2; if (n == 1000000) exit }
    END { for (i = 0; i < 1000000; i++) printf "%s\r\n", name[i % n] }' "$corpus"/*.tsp >"$big_deck"
awk 'NR % 1000 == 1' "$big_deck" >"$small_deck"

results=$scratch/results
shot=0
: >"$results"
# Notes one figure of the current run.
note() {
    printf '%-58s %9s\n' "$1" "$2"
    printf '%s\t%s\n' "$1" "$2" >>"$results"
}
# Polls for up to $1 seconds until the command that follows succeeds.
within() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 20))); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
# The shown window whose name matches $1, waited for up to $2 seconds (30).
await_window() {
    within "${2:-30}" shown "$1" || fail "no window named like '$1'"
    window "$1"
}
close_window() {
    wmctrl -ic "$(window "$1")"
    within 30 gone "$1" || fail "the window '$1' does not close"
}
# Sends one input to window $2 after the program has been idle a moment, and notes the longest
# stall while the program handles it as $1.
act() {
    local label=$1 win=$2 stall
    shift 2
    stall=$("$bin/xlat" "$win" sleep 400 "$@" | awk 'END { print $3 }')
    [ -n "$stall" ] || fail "xlat measured nothing for: $label"
    note "$label" "$stall"
    if [ -n "$shots" ] && [ "$run" = 1 ]; then
        shot=$((shot + 1))
        xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$shots/$(printf %02d "$shot").png"
    fi
}
# Input that is not measured.
press() { "$bin/xlat" "$1" sleep 200 "${@:2}" >/dev/null; }
# Milliseconds the command takes, its output dropped. The clock is bash's own, read without
# starting a process (a `date` before and after would add its own start to every figure).
time_of() {
    local start end
    start=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null 2>&1 || fail "failed: $*"
    end=${EPOCHREALTIME/[.,]/}
    awk -v us=$((end - start)) 'BEGIN { printf "%.1f", us / 1000 }'
}
# Milliseconds from launch to the first map of the 676x546 window (with openbox's frame: 678x567).
launch_to_map() {
    local map
    # The name can come before the map: xwatch waits on a second after it.
    map=$(timeout 900 "$bin/xwatch" 600 "Total:" 1000 0 -- "$@" 2>/dev/null |
        awk '!map && /^map/ && ($4 == "676x546" || $4 == "678x567") { map = $2 } END { print map }')
    [ -n "$map" ] || fail "$1 mapped no 676x546 window"
    echo "$map"
}

# Places in the windows' own coordinates, as screenshots under Xvfb show them.
search_box=(531 262)
search_begins=(443 298)
search_contains=(443 311)
first_row=(100 35)
options_title=(333 240)
# On the options panel, once it has slid open:
filter_color=(307 134)
filter_type=(307 164)
filter_begins=(381 135)
filter_in_text=(381 155)
filter_text=(420 183)
filter_default=(391 209)
filter_apply=(448 209)

# The card count in the main window's caption, which it renews every second.
shown_count() { xdotool getwindowname "$main" | sed -n 's/.*Total: \([0-9]*\) cards.*/\1/p'; }
filtered() {
    local count
    count=$(shown_count)
    [ -n "$count" ] && [ "$count" != "$total" ]
}
unfiltered() { [ "$(shown_count)" = "$total" ]; }

measure_actions() {
    "$bin/xwatch" 900 "Total:" 300 1 -- "$reader" --spoilers "$corpus" >"$scratch/launch" 2>&1
    local pid main deck total
    pid=$(awk '/^pid/ { print $2 }' "$scratch/launch")
    [ -n "$pid" ] || fail "the program showed no main window with its card count"
    pids+=("$pid")
    main=$(await_window '^Tessar Reader .*Total: [0-9]+ cards')
    total=$(shown_count)
    xdotool windowmove --sync "$main" 4 4

    local mode letters
    for mode in begins contains; do
        if [ $mode = begins ]; then
            press "$main" click "${search_begins[@]}"
            letters="\"Name begins with the text\""
        else
            press "$main" click "${search_contains[@]}"
            letters="\"Text is in the name\""
        fi
        press "$main" click "${search_box[@]}"
        act "first letter, $letters" "$main" key s
        act "further letter, $letters" "$main" key t
        act "Backspace to one letter, $letters" "$main" key BackSpace
        act "Backspace to empty, $letters" "$main" key BackSpace
    done

    press "$main" click "${first_row[@]}"
    act "PageDown in the table" "$main" key Next
    act "PageDown in the table" "$main" key Next

    act "\"Statistics\" on the shown list: opening" "$main" click 48 460
    await_window '^Statistics$' >/dev/null
    for _ in 1 2; do
        press "$main" sleep 300 key Alt_L+Tab
        act "\"Statistics\" on the shown list: return (Alt+Tab)" "$main" sleep 300 key Alt_L+Tab
    done
    close_window '^Statistics$'

    press "$main" click "${options_title[@]}" sleep 1500
    press "$main" click "${filter_type[@]}" click "${filter_begins[@]}" click "${filter_text[@]}" \
        key ctrl+a key s key u key m key m key o key n
    act "filter, whole catalogue: Type begins with \"summon\"" "$main" click "${filter_apply[@]}"
    within 30 filtered || fail "the filter by Type left $(shown_count) of $total cards shown"
    act "\"Default\"" "$main" click "${filter_default[@]}"
    within 30 unfiltered || fail "\"Default\" left $(shown_count) of $total cards shown"
    press "$main" click "${filter_color[@]}" click "${filter_in_text[@]}" click "${filter_text[@]}" \
        key ctrl+a key e
    act "filter, whole catalogue: Color in the text \"e\"" "$main" click "${filter_apply[@]}"
    within 30 filtered || fail "the filter by Color left $(shown_count) of $total cards shown"
    act "\"Default\"" "$main" click "${filter_default[@]}"
    within 30 unfiltered || fail "\"Default\" left $(shown_count) of $total cards shown"

    # The Deck Creator below the main window; its buttons stand on a panel at (104, 216).
    press "$main" click 48 338
    deck=$(await_window '^Deck Creator')
    xdotool windowmove --sync "$deck" 4 640
    load_deck "$deck" "$small_deck" "loading a 1,000-line deck" 1000

    press "$main" click "${first_row[@]}"
    act "adding a card to the deck" "$main" click 48 364
    within 30 shown '^Deck Creator. Total cards in the list: 1001$' ||
        fail "\"Add card\" added no card to the 1,000-line deck"

    load_deck "$deck" "$big_deck" "loading the 1,000,000-line deck" 1000000
    act "1,000,000-line deck: \"Mana slots\"" "$deck" click 396 235
    close_window '^Mana slots$'
    act "1,000,000-line deck: \"Deck colors\" (\"Color slots\")" "$deck" click 460 261
    close_window '^Deck colors$'
    act "1,000,000-line deck: \"Statistics\"" "$deck" click 460 235
    close_window '^Statistics$'

    kill -9 "$pid"
}

# Loads deck file $2 through "Load deck" of Deck Creator $1, noting the stall of the Enter that
# opens it as $3, and waits for its $4 cards in the caption.
load_deck() {
    local deck=$1 file=$2 label=$3 count=$4
    press "$deck" click 256 261
    within 30 shown '^(Warning|Load deck)$' || fail "\"Load deck\" shows no dialog"
    # A changed deck is not given up unasked.
    if shown '^Warning$'; then
        press "$deck" key Alt_L+y
    fi
    local dialog
    dialog=$(await_window '^Load deck$')
    xdotool windowactivate --sync "$dialog" type --delay 5 "$file"
    # The dialog goes with the Enter: the Deck Creator answers the pings.
    act "$label" "$deck" key Return
    within 300 shown "^Deck Creator. Total cards in the list: $count\." ||
        fail "the Deck Creator does not show the deck's $count cards"
}

measure_start() {
    local empty program
    for _ in $(seq "$starts"); do
        empty=$(launch_to_map "$bin/empty")
        program=$(launch_to_map "$reader" --spoilers "$corpus")
        note "start: launch to mapped main window" "$program"
        note "start: empty Qt window 676x546 (floor)" "$empty"
        note "start: main window / empty window (x)" "$(awk -v a="$program" -v b="$empty" 'BEGIN { printf "%.1f", a / b }')"
    done
}

measure_loader() {
    local one_check one_wc all_check all_wc
    one_check=$(time_of taskset -c 0 "$cli" check "$corpus")
    one_wc=$(time_of taskset -c 0 wc -l "$corpus"/*.tsp)
    all_check=$(time_of "$cli" check "$corpus")
    all_wc=$(time_of wc -l "$corpus"/*.tsp)
    note "tessar-cli check / wc -l, one core (x)" "$(awk -v a="$one_check" -v b="$one_wc" 'BEGIN { printf "%.1f", a / b }')"
    note "tessar-cli check / wc -l, all cores (x)" "$(awk -v a="$all_check" -v b="$all_wc" 'BEGIN { printf "%.1f", a / b }')"
}

echo "$reader on $corpus; figures in ms unless marked (x); load average $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$runs"); do
    echo "run $run"
    measure_actions
    measure_start
    measure_loader
done
echo "medians [min-max] of $runs runs; load average $(cut -d' ' -f1-3 /proc/loadavg)"
awk -F'\t' '!($1 in count) { order[++rows] = $1 } { value[$1, ++count[$1]] = $2 }
    END {
        for (r = 1; r <= rows; r++) {
            label = order[r]; n = count[label]
            for (i = 1; i <= n; i++) sorted[i] = value[label, i] + 0
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
                    t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
                }
            median = n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
            printf "%-58s %9.1f [%.1f-%.1f]\n", label, median, sorted[1], sorted[n]
        }
    }' "$results"
