#!/usr/bin/env bash
# Renders the bitmap icons from the scalable one (needs rsvg-convert, Debian's librsvg2-bin).
# The 64 x 64 icon is resources/tessar-reader.png, the same picture as the window icon.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
for size in 16 22 24 32 48 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" tessar-reader.svg -o "${size}x${size}/tessar-reader.png"
done
