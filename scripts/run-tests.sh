#!/usr/bin/env bash
# Runs the whole test suite headless: offscreen Qt platform, a private runtime folder, and a
# throw-away home so no test writes into the real one.
set -euo pipefail
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$scratch/runtime"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_CONFIG_HOME="$scratch/home/.config" XDG_CACHE_HOME="$scratch/home/.cache"
mkdir -p "$HOME"
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$(nproc)"
