#!/usr/bin/env python3
"""Writes a 16 x 16 24-bit Windows bitmap for an edition: an emblem on a coloured ground.

Usage: make_edition_bitmap.py OUTPUT.bmp EMBLEM GROUND EMBLEM_COLOUR
  EMBLEM is one of the names in EMBLEMS; colours are R,G,B (0-255 each).
Example: make_edition_bitmap.py data/samples/Northlands.bmp peak 40,60,140 235,245,255
"""
import struct
import sys

SIZE = 16

# Pixel art, top row first: "#" is the emblem, "." the ground, "o" a dark outline.
EMBLEMS = {
    "peak": [
        "................",
        "................",
        ".......##.......",
        "......####......",
        ".....##..##.....",
        ".....#....#.....",
        "....##....##....",
        "...##......##...",
        "...#..o..o..#...",
        "..##.ooo.oo.##..",
        "..#.oooooooo.#..",
        ".##oooooooooo##.",
        ".#oooooooooooo#.",
        "################",
        "................",
        "................",
    ],
    "wave": [
        "................",
        "................",
        "......####......",
        "....##oooo##....",
        "...#oo....oo#...",
        "..#o........#...",
        "..#o....##..#...",
        "..#o...#..#.#...",
        "...#o...##.#....",
        "....##....#.....",
        "......####......",
        "................",
        "##....####....##",
        "..####....####..",
        "................",
        "################",
    ],
}


def colour(text):
    parts = [int(p) for p in text.split(",")]
    if len(parts) != 3 or any(p < 0 or p > 255 for p in parts):
        raise ValueError("a colour is R,G,B with each part 0-255: " + text)
    return tuple(parts)


def bitmap_bytes(rows, ground, emblem):
    outline = tuple(c // 3 for c in ground)
    palette = {".": ground, "#": emblem, "o": outline}
    row_size = SIZE * 3  # 48 bytes: already a multiple of four, no padding
    pixels = bytearray()
    for row in reversed(rows):  # a Windows bitmap stores the bottom row first
        for ch in row:
            r, g, b = palette[ch]
            pixels += bytes((b, g, r))
    assert len(pixels) == row_size * SIZE
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + bytes(pixels)


def main(argv):
    if len(argv) != 5 or argv[2] not in EMBLEMS:
        sys.stderr.write(__doc__)
        sys.stderr.write("Emblems: " + ", ".join(sorted(EMBLEMS)) + "\n")
        return 1
    rows = EMBLEMS[argv[2]]
    assert len(rows) == SIZE and all(len(r) == SIZE for r in rows)
    with open(argv[1], "wb") as out:
        out.write(bitmap_bytes(rows, colour(argv[3]), colour(argv[4])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
