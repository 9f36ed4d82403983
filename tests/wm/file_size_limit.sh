#!/usr/bin/env bash
# The real program under a file-size limit (prlimit, as a user's shell sets one) on a private
# Xvfb display with openbox: the first start's registration and "Save deck" both fail with an
# error box instead of ending the program, the deck stays in the window and no file is left.
# Usage: file_size_limit.sh PROGRAM
set -euo pipefail
program=$1
command -v prlimit >/dev/null || { echo "skipped: prlimit is not installed"; exit 77; }
source "$(dirname "$0")/session.sh"
mkdir "$scratch/decks"
printf 'Stone Warden\r\n' >"$scratch/decks/t.tsd"
# Not one byte may go into a file, with SIGXFSZ at its default as in a user's session.
start_program bash -c 'trap - XFSZ; exec prlimit --fsize=0 "$@"' - "$program" "$scratch/decks/t.tsd"

alive() { running || fail "the program ended ($(wait "$program_pid"; echo "status $?"))"; }

# An error box has the application's name alone for its caption. The first start cannot write
# the deck file type's registration: an error box says so before the catalogue loads.
eventually shown '^Tessar Reader$' || { alive; fail "no error box for the registration"; }
alive
xdotool key Return
eventually gone '^Tessar Reader$' || fail "the error box did not close"
eventually shown '^Deck Creator. Total' || { alive; fail "no Deck Creator"; }

# "Save deck" (the Deck Creator's button panel stands at (104, 216)) to a new name.
deck=$(window '^Deck Creator. Total')
click "$deck" 256 235
eventually shown '^Save deck as$' || { alive; fail "no save dialog"; }
eventually is_active "$(window '^Save deck as$')" || fail "the save dialog is not active"
xdotool type --delay 5 "$scratch/decks/new.tsd"
xdotool key Return
eventually gone '^Save deck as$' || fail "the save dialog did not close"
eventually shown '^Tessar Reader$' || { alive; fail "no error box for the failed save"; }
alive
[ "$(cat "$scratch/decks/t.tsd")" = $'Stone Warden\r' ] || fail "the old deck changed"
[ "$(ls -A "$scratch/decks")" = t.tsd ] || fail "files left: $(ls -A "$scratch/decks")"
shown '^Deck Creator. Total cards in the list: 1' || fail "the deck is no longer in the window"
echo "file-size limit checks passed"
