#!/usr/bin/env bash
# tessar-cli hand and odds on the sample spoilers and a 60-card deck: a seeded hand, draws and
# sizes, a random seed that deals again, the exact odds in any locale, and bad input.
set -u
cli=$1
data=$2
samples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
deck="$data/hand/sixty.tsd"
printf 'Unknown Card\r\n' >"$work/none.tsd"

# run NAME STATUS ARGS...: runs the command, output in $work/stdout and $work/stderr.
run() {
    local name=$1 status=$2
    shift 2
    "$cli" "$@" >"$work/stdout" 2>"$work/stderr"
    local got=$?
    [ "$got" -eq "$status" ] || { echo "$name: exit status $got, expected $status"; failed=1; }
}
same() {  # same NAME EXPECTED-FILE
    diff -u "$2" "$work/stdout" || { echo "$1: standard output differs"; failed=1; }
}
says() {  # says NAME TEXT: standard error holds TEXT
    grep -qF -- "$2" "$work/stderr" || { echo "$1: standard error lacks \"$2\":"; cat "$work/stderr"; failed=1; }
}

# The hand of a seed is fixed: seven cards in deal order, then the draws.
run seeded 0 hand "$deck" "$samples" --seed 2026 --draws 2
same seeded "$data/hand/sixty.hand"
[ -s "$work/stderr" ] && { echo "seeded: standard error not empty"; failed=1; }
run seven 0 hand --seed 2026 "$deck" "$samples"
head -n 7 "$data/hand/sixty.hand" >"$work/seven"
same seven "$work/seven"
run size-one 0 hand "$deck" "$samples" --seed 2026 --size 1
head -n 1 "$data/hand/sixty.hand" >"$work/one"
same size-one "$work/one"

# Without a seed the one drawn is told, and deals the same hand again.
run random 0 hand "$deck" "$samples"
seed=$(sed -n 's/^tessar-cli: --seed \([0-9]*\)$/\1/p' "$work/stderr")
[ -n "$seed" ] || { echo "random: no seed told:"; cat "$work/stderr"; failed=1; }
cp "$work/stdout" "$work/random"
run again 0 hand "$deck" "$samples" --seed "${seed:-0}"
same again "$work/random"
[ "$(wc -l <"$work/random")" -eq 7 ] || { echo "random: not seven cards"; failed=1; }

# A deck smaller than the hand is dealt whole.
run small 0 hand "$data/analysis/good.tsd" "$data/analysis" --seed 1 --draws 3
[ "$(sort "$work/stdout" | tr '\n' ,)" = "Ash Drake,Ash Drake,Bog Imp,Forest,Grove Spirit,Mirror Orb," ] ||
    { echo "small: not the whole deck:"; cat "$work/stdout"; failed=1; }

# The odds, worked out apart, in deck order; the same with a decimal comma locale.
run odds 0 odds "$deck" "$samples"
same odds "$data/hand/sixty.odds"
localedef -i de_DE -f UTF-8 "$work/de_DE.utf8" 2>/dev/null
if [ "$(LOCPATH=$work LC_ALL=de_DE.UTF-8 /usr/bin/printf '%.1f' 1.5 2>/dev/null)" = "1,5" ]; then
    LOCPATH=$work LC_ALL=de_DE.UTF-8 "$cli" odds "$deck" "$samples" >"$work/stdout" 2>&1
    same odds-de "$data/hand/sixty.odds"
else
    echo "odds-de: no de_DE locale could be made here; the locale case was not run"
fi
run odds-size 0 odds "$deck" "$samples" --size 3
[ "$(grep -c '^lands' "$work/stdout")" -eq 4 ] || { echo "odds-size: not 4 land lines"; failed=1; }
grep -qxF "$(printf 'lands\t3\t5.9')" "$work/stdout" || { echo "odds-size: 3 lands of 3"; failed=1; }

# Bad input: a clear message and status 1, or 2 for a file that cannot be read.
run empty 1 hand "$work/none.tsd" "$samples"
says empty "the deck holds no card"
run empty-odds 1 odds "$work/none.tsd" "$samples"
says empty-odds "the deck holds no card"
run missing 2 odds "$work/missing.tsd" "$samples"
says missing "Cannot open the deck"
for size in 0 1001 seven -1; do
    run "size $size" 1 odds "$deck" "$samples" --size "$size"
    says "size $size" "--size must be a whole number from 1 to 1000"
done
run draws 1 hand "$deck" "$samples" --draws many
says draws "--draws must be a whole number"
run seed 1 hand "$deck" "$samples" --seed 18446744073709551616
says seed "--seed must be a whole number below 2^64"
exit $failed
