#!/usr/bin/env bash
# tessar-cli's command line: each command's help, options anywhere after the command, "--",
# usage errors, and sheets refusing to write its PDF over the deck or a spoiler file.
set -u
cli=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

catalogue="$data/analysis"
cp "$catalogue/good.tsd" "$work/deck.tsd"
cp "$catalogue/good.tsd" "$work/-deck.tsd"
printf 'Ash Drake\r\n' >"$work/one.tsd"
printf 'Frost Herald\r\nGlacier Titan\r\n' >"$work/short.tsd"
cp "$catalogue/Frontier.tsp" "$work/Frontier.tsp"
ln -s "$work/Frontier.tsp" "$work/link.pdf"

# expect NAME STATUS STDOUT STDERR ARGS...: STDOUT and STDERR are texts each stream must hold,
# "" for a stream that must stay empty.
expect() {
    local name=$1 status=$2 stdout=$3 stderr=$4
    shift 4
    (cd "$work" && env -u XDG_RUNTIME_DIR "$cli" "$@" >"$work/stdout" 2>"$work/stderr")
    local got=$?
    [ "$got" -eq "$status" ] || { echo "$name: exit status $got, expected $status"; failed=1; }
    local stream text
    for stream in stdout stderr; do
        [ "$stream" = stdout ] && text=$stdout || text=$stderr
        if [ -z "$text" ]; then
            [ -s "$work/$stream" ] && { echo "$name: $stream not empty:"; cat "$work/$stream"; failed=1; }
        elif ! grep -qF -- "$text" "$work/$stream"; then
            echo "$name: $stream lacks \"$text\":"; cat "$work/$stream"; failed=1
        fi
    done
}

# Help: the program's and each command's (every command the overview lists), asked either way.
commands=$("$cli" --help | sed -n 's/^  tessar-cli \([a-z]*\).*/\1/p')
[ "$(echo $commands | wc -w)" -ge 8 ] ||
    { echo "the overview lists only: $commands"; failed=1; }
expect help 0 "tessar-cli sheets [--scale] [--no-mana-symbols] DECK OUT.pdf [FOLDER]" "" --help
expect help-word 0 "Commands:" "" help
for command in $commands; do
    expect "$command --help" 0 "Usage: tessar-cli $command [options]" "" "$command" --help
    expect "$command -h" 0 "Usage: tessar-cli $command [options]" "" "$command" -h
    expect "help $command" 0 "Usage: tessar-cli $command [options]" "" help "$command"
done
expect version 0 "tessar-cli (Tessar Reader)" "" --version

# Usage errors: status 1, the reason and the command's synopsis on standard error.
expect no-command 1 "" "no command given"
expect unknown-command 1 "" 'unknown command "frob"' frob
expect unknown-help 1 "" 'unknown command "frob"' help frob
expect program-option 1 "" "Unknown option 'scale'" --scale sheets deck.tsd out.pdf
expect short-option 1 "" "Unknown option 's'" sheets -s deck.tsd out.pdf "$catalogue"
expect long-option 1 "" "Usage: tessar-cli dump [--raw] [FOLDER]" dump --bogus
expect too-many 1 "" "too many arguments" dump "$catalogue" extra
expect missing-deck 1 "" "missing DECK" analyse
expect missing-output 1 "" "missing OUT.pdf" sheets deck.tsd
expect bad-number 1 "" "CARDS must be a whole number" generate "$work/g" many 1
expect dash-name 1 "" "Unknown options: d, e" analyse -deck.tsd "$catalogue"

# Options anywhere after the command; "--" ends them.
expect option-last 0 "Wrote 1 sheet of 6 cards" "" sheets deck.tsd a.pdf "$catalogue" --scale
expect option-between 0 "Wrote 1 sheet of 6 cards" "" sheets deck.tsd --no-mana-symbols b.pdf "$catalogue"
expect double-dash 0 "Ash Drake" "" analyse -- -deck.tsd "$catalogue"
expect option-after-dash 1 "" "too many arguments" dump -- "$catalogue" --scale
expect singular 0 "Wrote 1 sheet of 1 card to one.pdf" "" sheets one.tsd one.pdf "$catalogue"
for pdf in a.pdf b.pdf one.pdf; do
    [ "$(head -c 4 "$work/$pdf")" = "%PDF" ] || { echo "$pdf: not written"; failed=1; }
done

# A card too short to print is named; no PDF is left.
expect short-card 1 "" 'the card "Glacier Titan" is too short to print' \
    sheets short.tsd short.pdf "$data"
[ ! -e "$work/short.pdf" ] || { echo "short-card: a PDF was left"; failed=1; }

# sheets never writes over its deck or a spoiler file, however it is named.
expect over-deck 1 "" "is the deck being printed" sheets deck.tsd deck.tsd "$catalogue"
expect over-deck-path 1 "" "is the deck being printed" sheets deck.tsd ./../"$(basename "$work")"/deck.tsd "$catalogue"
expect over-spoiler 1 "" "is a spoiler file" sheets deck.tsd Frontier.tsp "$catalogue"
expect over-catalogue-link 1 "" "is a spoiler file" sheets deck.tsd link.pdf "$work"
expect new-spoiler-name 1 "" "is a spoiler file" sheets deck.tsd NEW.TSP "$catalogue"
cmp -s "$work/deck.tsd" "$catalogue/good.tsd" || { echo "over-deck: the deck changed"; failed=1; }
cmp -s "$work/Frontier.tsp" "$catalogue/Frontier.tsp" || { echo "over-spoiler: changed"; failed=1; }
[ ! -e "$work/NEW.TSP" ] || { echo "new-spoiler-name: written"; failed=1; }
# sheets is drawn by a writer lying beside tessar-cli: a copy of tessar-cli alone says it cannot
# start it, and the writer started by hand says what runs it.
mkdir "$work/alone"
cp "$cli" "$work/alone/"
writer="$(dirname "$cli")/tessar-cli-sheets"
saved=$cli
cli="$work/alone/tessar-cli"
expect writer-missing 2 "" "cannot start the sheets writer \"$work/alone/tessar-cli-sheets\"" \
    sheets deck.tsd alone.pdf "$catalogue"
cli=$writer
expect writer-by-hand 1 "" "this program is run by tessar-cli sheets" deck.tsd alone.pdf
cli=$saved
[ ! -e "$work/alone.pdf" ] || { echo "writer-missing: a PDF was written"; failed=1; }
exit $failed
