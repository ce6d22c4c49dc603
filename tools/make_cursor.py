#!/usr/bin/python3
"""Builds resources/hand.cur, the pointing hand shown over links: 32 x 32,
black and white, hot spot at the tip of the index finger.
"""
import sys

sys.dont_write_bytecode = True
import dib
import generated

LEGEND = {".": None, "K": (0, 0, 0), "W": (255, 255, 255)}
HAND = [
    "......KKK.......................",
    ".....KWWWK......................",
    ".....KWWWK......................",
    ".....KWWWK......................",
    ".....KWWWK......................",
    ".....KWWWK......................",
    ".....KWWWKKKK...................",
    ".....KWWWKWWWKKKK...............",
    ".....KWWWKWWWKWWWK..............",
    ".....KWWWKWWWKWWWKKK............",
    ".KK..KWWWKWWWKWWWKWWK...........",
    "KWWK.KWWWKWWWKWWWKWWK...........",
    "KWWWKKWWWWWWWWWWWWWWK...........",
    ".KWWWKWWWWWWWWWWWWWWK...........",
    "..KWWWWWWWWWWWWWWWWWK...........",
    "...KWWWWWWWWWWWWWWWWK...........",
    "....KWWWWWWWWWWWWWWWK...........",
    ".....KWWWWWWWWWWWWWK............",
    "......KWWWWWWWWWWWWK............",
    ".......KWWWWWWWWWWK.............",
    ".......KWWWWWWWWWWK.............",
    ".......KKKKKKKKKKKK.............",
    ".......KWWWWWWWWWWK.............",
    ".......KKKKKKKKKKKK.............",
] + ["." * 32] * 8
HOT_SPOT = (7, 0)


def build():
    pixels = dib.pixel_art(HAND, LEGEND)
    assert len(pixels) == 32 and len(pixels[0]) == 32
    assert pixels[HOT_SPOT[1]][HOT_SPOT[0]] is not None, "the hot spot is on the hand"
    return dib.icon_directory(2, [(32, 32, dib.cursor_image_1bit(pixels), *HOT_SPOT)])


if __name__ == "__main__":
    generated.run("resources/hand.cur", build, __doc__)
