#!/usr/bin/env bash
# tessar-cli analyse on a small catalogue: a deck that goes through, a deck whose lists stop at
# a card, and deck and catalogue files that cannot be read.
set -u
cli=$1
data=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0

# expect NAME STATUS STDOUT-FILE STDERR-FILE-OR-TEXT ARGS...
expect() {
    local name=$1 status=$2 stdout=$3 stderr=$4
    shift 4
    "$cli" analyse "$@" >"$out/stdout" 2>"$out/stderr"
    local got=$?
    if [ "$got" -ne "$status" ]; then
        echo "$name: exit status $got, expected $status"; failed=1
    fi
    if ! diff -u "$stdout" "$out/stdout"; then echo "$name: standard output differs"; failed=1; fi
    if [ -e "$stderr" ]; then
        diff -u "$stderr" "$out/stderr" || { echo "$name: standard error differs"; failed=1; }
    elif ! grep -qF -- "$stderr" "$out/stderr"; then
        echo "$name: standard error lacks \"$stderr\":"; cat "$out/stderr"; failed=1
    fi
}

expect whole 0 "$data/good.expected" /dev/null "$data/good.tsd" "$data"
expect stopped 1 "$data/bad.expected" "$data/bad.errors" "$data/bad.tsd" "$data"
expect missing-deck 2 /dev/null "Cannot open the deck \"$data/none.tsd\": File not found" "$data/none.tsd" "$data"
expect missing-folder 2 /dev/null 'cannot open the folder' "$data/good.tsd" "$data/none"
exit $failed
