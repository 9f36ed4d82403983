#!/usr/bin/env bash
# tessar-cli and the encodings of spoiler and deck files: dump --raw writes the stored bytes
# as they always were, dump writes UTF-8, check names the files read as UTF-8, and list writes
# a deck as count lines.
set -u
cli=$1
data=$2
samples=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0

# same NAME EXPECTED-FILE COMMAND...: the command's standard output equals the file.
same() {
    local name=$1 expected=$2
    shift 2
    "$cli" "$@" >"$out/stdout" 2>"$out/stderr" || { echo "$name: failed"; cat "$out/stderr"; failed=1; }
    cmp -s "$expected" "$out/stdout" || { echo "$name: output differs from $expected"; failed=1; }
}

# The Windows-1252 files read byte for byte as before: the dumps written before UTF-8 files
# were read.
same raw-samples "$data/dump/samples.raw" dump --raw "$samples"
same raw-tests "$data/dump/tests_data.raw" dump --raw "$data"
same raw-analysis "$data/dump/analysis.raw" dump --raw "$data/analysis"
# Without --raw the same texts in UTF-8.
iconv -f WINDOWS-1252 -t UTF-8 "$data/dump/samples.raw" >"$out/samples.utf8"
same utf8-samples "$out/samples.utf8" dump "$samples"
# A UTF-8 file keeps every character, with --raw too.
same utf8-file "$data/dump/utf8.dump" dump "$data/utf8"
same utf8-file-raw "$data/dump/utf8.dump" dump --raw "$data/utf8"

"$cli" check "$data/utf8" >"$out/check"
grep -qxF "Frostmark.tsp: 4 cards, read as UTF-8" "$out/check" || { echo "check: UTF-8 not named"; cat "$out/check"; failed=1; }
"$cli" check "$samples" >"$out/check"
grep -qF "UTF-8" "$out/check" && { echo "check: a Windows-1252 file named UTF-8"; failed=1; }

same list "$data/dump/frostmark.list" list "$data/utf8/frostmark.tsd" "$data/utf8"
exit $failed
