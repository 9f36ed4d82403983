#!/usr/bin/env bash
# `make run` without a display: one line that says so, before anything is installed or built.
set -u
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    make -C "$source_dir" --no-print-directory run BUILD="$scratch/build" >"$scratch/out" 2>&1
status=$?
failed=0
[ "$status" -ne 0 ] || { echo "make run succeeded without a display"; failed=1; }
[ "$(wc -l <"$scratch/out")" -eq 1 ] || { echo "not one line:"; failed=1; }
grep -q "make run needs a display" "$scratch/out" || { echo "no reason given:"; failed=1; }
[ ! -e "$scratch/build" ] || { echo "it configured a build"; failed=1; }
[ "$failed" -eq 0 ] || cat "$scratch/out"
exit $failed
