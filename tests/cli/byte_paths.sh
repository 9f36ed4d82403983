#!/usr/bin/env bash
# Every path of tessar-cli goes to the file system as the bytes given, also a name that is not
# UTF-8: the deck and catalogue are found, and sheets and generate write exactly that name.
set -u
cli=$1
data=$2
samples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
name=$'\xe9l\xe8ve'

# run NAME STATUS ARGS...
run() {
    local label=$1 status=$2
    shift 2
    "$cli" "$@" >"$work/stdout" 2>"$work/stderr"
    local got=$?
    [ "$got" -eq "$status" ] || { echo "$label: exit status $got, expected $status"; cat "$work/stderr"; failed=1; }
}
# expect_only FOLDER NAME...: the folder holds exactly these names, byte for byte.
expect_only() {
    local folder=$1
    shift
    local got wanted
    got=$(cd "$folder" && printf '%s\n' * | LC_ALL=C sort | od -An -c)
    wanted=$(printf '%s\n' "$@" | LC_ALL=C sort | od -An -c)
    [ "$got" = "$wanted" ] || { echo "$folder holds other names:"; ls "$folder" | od -c; failed=1; }
}

mkdir "$work/$name"
cp "$samples"/* "$work/$name/"
cp "$data/northlands16.tsd" "$work/$name.tsd"

run dump 0 dump "$work/$name"
[ -s "$work/stdout" ] || { echo "dump: no cards from the folder $name"; failed=1; }
run check 0 check "$work/$name"
run analyse 0 analyse "$work/$name.tsd" "$work/$name"
mkdir "$work/out"
run sheets 0 sheets "$work/$name.tsd" "$work/out/$name.pdf" "$work/$name"
expect_only "$work/out" "$name.pdf"
run generate 0 generate "$work/gen-$name" 20 2
expect_only "$work/gen-$name" "Generated 001.tsp" "Generated 002.tsp"

[ "$failed" -eq 0 ] && echo "byte path checks passed"
exit "$failed"
