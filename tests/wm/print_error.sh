#!/usr/bin/env bash
# A print run that fails at once, under a real window manager: with the Deck Creator on top and
# no default printer, "Print deck" and Yes bring the error box up above the Deck Creator and the
# preview the moment it is mapped, every time, however soon after the question it comes.
# Usage: print_error.sh PROGRAM [RUNS]
set -euo pipefail
program=$1
runs=${2:-20}
source "$(dirname "$0")/session.sh"

printf 'Stone Warden\r\n' >"$scratch/t.tsd"
start_program "$program" "$scratch/t.tsd"
await_main_and_deck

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
    xdotool key Return
    eventually gone '^Tessar Reader$' || fail "run $run: OK did not close the error box"
    wmctrl -c 'Print preview'
    eventually gone '^Print preview' || fail "run $run: the preview did not close"
done
echo "the error box came up above the Deck Creator in $runs runs of $runs"
