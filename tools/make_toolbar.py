#!/usr/bin/python3
"""Builds resources/toolbar.bmp, the five 16 x 16 toolbar images side by side:
start, stop, snap, reset, more.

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


def build():
    pixels = dib.side_by_side(*(dib.pixel_art(rows, LEGEND) for rows in IMAGES))
    assert len(pixels) == 16 and len(pixels[0]) == 80
    # The button face first, so palette index 0 is the colour the toolbar maps.
    return dib.bmp_8bit(pixels, first_colours=[LEGEND["."]])


if __name__ == "__main__":
    generated.run("resources/toolbar.bmp", build, __doc__)
