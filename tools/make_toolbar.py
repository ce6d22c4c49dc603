#!/usr/bin/python3
"""Builds the toolbar's images, five side by side: start, stop, snap, reset,
more. resources/toolbar.bmp holds them at 16 x 16, toolbar24.bmp at 24 x 24
and toolbar32.bmp at 32 x 32 for screens of 144 and 192 DPI, each pixel of
the 16-pixel art drawn as a block of whole pixels, so the edges stay sharp.

An 8-bit palette bitmap on the light grey (192,192,192) that the toolbar
maps to the system's button colour; black, dark grey and white are mapped to
the button text, shadow and highlight colours the same way.
"""
import sys

sys.dont_write_bytecode = True
import dib
import generated

LEGEND = {
    ".": (192, 192, 192),  # background: the button face
    "K": (0, 0, 0),
    "W": (255, 255, 255),
    "D": (128, 128, 128),
    "g": (0, 96, 0), "G": (0, 168, 0), "l": (96, 224, 96),          # start
    "r": (96, 0, 0), "R": (144, 0, 0), "h": (200, 56, 56),          # stop
    "b": (64, 96, 224),                                            # ruled lines
    "p": (240, 128, 160), "s": (160, 160, 168),                     # eraser, ferrule
    "y": (255, 216, 0), "Y": (216, 144, 0), "o": (240, 200, 150),   # pencil
}

START = [
    "................",
    "................",
    "...gg...........",
    "...glgg.........",
    "...glGGgg.......",
    "...glGGGGgg.....",
    "...glGGGGGGgg...",
    "...glGGGGGGGGg..",
    "...gGGGGGGGGGg..",
    "...gGGGGGGGgg...",
    "...gGGGGGgg.....",
    "...gGGGgg.......",
    "...gGgg.........",
    "...gg...........",
    "................",
    "................",
]

STOP = [
    "................",
    "................",
    "................",
    "...rrrrrrrrrr...",
    "...rhhhhhhhhr...",
    "...rhRRRRRRRr...",
    "...rhRRRRRRRr...",
    "...rhRRRRRRRr...",
    "...rhRRRRRRRr...",
    "...rhRRRRRRRr...",
    "...rhRRRRRRRr...",
    "...rhRRRRRRRr...",
    "...rrrrrrrrrr...",
    "................",
    "................",
    "................",
]

SNAP = [
    ".............KK.",
    "..D.D.D.D...KppK",
    ".KDKDKDKDKKKppK.",
    ".KWWWWWWWWKssK..",
    ".KWbbbbbbKyYK...",
    ".KWWWWWWKyYKK...",
    ".KWbbbbKyYKbK...",
    ".KWWWWKyYKWWK...",
    ".KWbbKooKbbWK...",
    ".KWWKooKWWWWK...",
    ".KWWKKKWWWWWK...",
    ".KWbKbbbbbbWK...",
    ".KWWWWWWWWWWK...",
    ".KKKKKKKKKKKK...",
    "................",
    "................",
]

RESET = [
    "................",
    "...KKKKKKKK.....",
    "...KWWWWWWKK....",
    "...KWWWWWWKWK...",
    "...KWWWWWWKWWK..",
    "...KWWWWWWKKKKK.",
    "...KWWWWWWWWWWK.",
    "...KWWWWWWWWWWK.",
    "...KWWWWWWWWWWK.",
    "...KWWWWWWWWWWK.",
    "...KWWWWWWWWWWK.",
    "...KWWWWWWWWWWK.",
    "...KWWWWWWWWWWK.",
    "...KWWWWWWWWWWK.",
    "...KKKKKKKKKKKK.",
    "................",
]

MORE = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "...KKKKKKKKK....",
    "....KKKKKKK.....",
    ".....KKKKK......",
    "......KKK.......",
    ".......K........",
    "................",
    "................",
    "................",
    "................",
    "................",
]

IMAGES = [START, STOP, SNAP, RESET, MORE]


SIZES = {16: "resources/toolbar.bmp", 24: "resources/toolbar24.bmp", 32: "resources/toolbar32.bmp"}


def scaled(pixels, size):
    """Nearest-neighbour scaling of a 16 x 16 image to size x size: at 24 every
    other source pixel takes two pixels, at 32 each takes two."""
    pick = [i * 16 // size for i in range(size)]
    return [[pixels[y][x] for x in pick] for y in pick]


def build(size):
    images = [scaled(dib.pixel_art(rows, LEGEND), size) for rows in IMAGES]
    pixels = dib.side_by_side(*images)
    assert len(pixels) == size and len(pixels[0]) == 5 * size
    # The button face first, so palette index 0 is the colour the toolbar maps.
    return dib.bmp_8bit(pixels, first_colours=[LEGEND["."]])


if __name__ == "__main__":
    generated.run_all([(path, lambda size=size: build(size)) for size, path in SIZES.items()], __doc__)
