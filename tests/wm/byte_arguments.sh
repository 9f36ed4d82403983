#!/usr/bin/env bash
# The real program started with a deck and a catalogue folder whose names are not UTF-8: both
# are found as the bytes given, so the Deck Creator opens with the deck and no error box shows.
# Usage: byte_arguments.sh PROGRAM SAMPLES DECK
set -euo pipefail
program=$1
samples=$2
deck=$3
source "$(dirname "$0")/session.sh"
name=$'\xe9l\xe8ve'
mkdir "$scratch/$name"
cp "$samples"/* "$scratch/$name/"
cp "$deck" "$scratch/$name.tsd"
start_program "$program" --spoilers "$scratch/$name" "$scratch/$name.tsd"

eventually shown '^Deck Creator. Total cards in the list: 16\.' ||
    fail "the deck named on the command line did not open"
eventually shown '^Tessar Reader \(v .*\) Total: 42 cards' || fail "the catalogue did not load"
gone '^Tessar Reader$' || fail "an error box showed"
echo "byte argument checks passed"
