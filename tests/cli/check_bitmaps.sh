#!/usr/bin/env bash
# tessar-cli check decodes the edition bitmaps as the reader does: a sound one passes, a damaged
# one and one of more pixels than the reader decodes stop the check with an error naming it.
set -u
cli=$(realpath "$1")
bitmaps=$(realpath "$2")
spoiler=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect BITMAP STATUS STDERR: Alpha.tsp beside Alpha.bmp, a copy of BITMAP; STDERR is a text
# standard error must hold, "" for none at all.
expect() {
    local bitmap=$1 status=$2 stderr=$3
    rm -rf "$work/folder" && mkdir "$work/folder"
    cp "$spoiler" "$work/folder/Alpha.tsp"
    cp "$bitmaps/$bitmap" "$work/folder/Alpha.bmp"
    timeout 10 "$cli" check "$work/folder" >"$work/stdout" 2>"$work/stderr"
    local got=$?
    [ "$got" -eq "$status" ] || { echo "$bitmap: exit status $got, expected $status"; failed=1; }
    if [ -z "$stderr" ]; then
        [ -s "$work/stderr" ] && { echo "$bitmap: stderr not empty:"; cat "$work/stderr"; failed=1; }
    elif ! grep -qF -- "$stderr" "$work/stderr"; then
        echo "$bitmap: stderr lacks \"$stderr\":"; cat "$work/stderr"; failed=1
    fi
}

expect rle8_16x16.bmp 0 ""
expect truncated_24bit.bmp 2 \
    'Cannot load the edition bitmap "Alpha.bmp": the file is damaged or is not a bitmap'
expect hostile_rle8_32768.bmp 2 \
    'Cannot load the edition bitmap "Alpha.bmp": the bitmap has more than 4194304 pixels'
exit $failed
