#!/usr/bin/python3
"""Builds resources/qolt_digital.ttf, the "QOLT Digital" face of the digits:
slanted seven-segment figures with bevelled bar ends, built with fontTools.
"""
import io
import math
import os
import sys

sys.dont_write_bytecode = True
try:
    from fontTools.fontBuilder import FontBuilder
    from fontTools.misc.timeTools import timestampFromString
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib.tables._c_m_a_p import cmap_format_4
except ImportError:
    # fontTools comes from Debian's python3-fonttools; a Python of its own
    # (pyenv, a virtualenv) found first on PATH does not see it.
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

import generated

UNITS_PER_EM = 4096
ASCENDER = 3080
DESCENDER = -1044
# Every outline leans right: a point at height y moves SLANT * y to the right.
SLANT = 0.13

DIGIT_ADVANCE = 2500
POINT_ADVANCE = 1250
BOX_ADVANCE = 3072

# The figures fill the cell (ascent plus descent) and sit in its middle, not
# on the baseline: the text is centred and fitted by its cell, so ink only
# above the baseline would sit high and leave the descent empty. The digits
# are drawn with weight 900 from this regular face, and the font engine makes
# it bold by growing every outline about 1/24 em (171 units) upwards and to
# the right, the lower left corner held; what grows past the ascent is cut
# off. ROOM is kept free above and below the figures: above, it holds the
# bold growth and as much again for the smoothing of the edges at small
# sizes; below, the same, so that the outlines sit in the cell's middle.
CELL_MIDDLE = (ASCENDER + DESCENDER) / 2  # 1018
ROOM = 360
FIGURE_BOTTOM = DESCENDER + ROOM          # -684
FIGURE_TOP = ASCENDER - ROOM              # 2720
FIGURE_HEIGHT = FIGURE_TOP - FIGURE_BOTTOM
FIGURE_WIDTH = 1850   # width of the unslanted digit
BAR = 360             # thickness of a bar; also the side of a dot
BOX_WIDTH = 2200
BOX_STROKE = 220

# A fixed creation time, so that the file is the same on every run.
TIMESTAMP = timestampFromString("Mon Jan  1 00:00:00 2024")

# The bars of each digit, seven-segment letters: a top, b top right,
# c bottom right, d bottom, e bottom left, f top left, g middle; h and i are
# the upper and lower halves of a bar down the middle, which only the M
# takes, as a display with more segments shows it.
DIGIT_BARS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}
# What else the display shows: the minus of a countdown below zero, and the
# letters of the markers "AM", "PM", "am", "pm" of a 12-hour clock, each of
# a digit's advance. Every other character is the box.
SIGN_BARS = {
    "-": "g", "A": "abcefg", "P": "abefg", "M": "abcefh",
    "a": "abcdeg", "p": "abefg", "m": "cegi",
}
GLYPH_NAMES = {
    "0": "zero", "1": "one", "2": "two", "3": "three", "4": "four", "5": "five",
    "6": "six", "7": "seven", "8": "eight", "9": "nine",
    ":": "colon", ",": "comma", ".": "period",
    "-": "hyphen", " ": "space", "A": "A", "P": "P", "M": "M", "a": "a", "p": "p", "m": "m",
}


# Each bar is pointed at both ends, its tip on the corner it runs to: two bars
# that meet there share the edge from the tip to the inner corner, so the
# bars join at their corners with only the outer corner bevelled.
def horizontal_bar(x0, x1, y):
    """A bar along y between the corners x0 and x1."""
    h = BAR / 2
    return [(x0, y), (x0 + h, y + h), (x1 - h, y + h), (x1, y), (x1 - h, y - h), (x0 + h, y - h)]


def vertical_bar(x, y0, y1):
    """A bar along x between the corners y0 and y1."""
    h = BAR / 2
    return [(x, y0), (x - h, y0 + h), (x - h, y1 - h), (x, y1), (x + h, y1 - h), (x + h, y0 + h)]


def rectangle(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def left_edge(advance, width):
    """Where an upright figure of this width starts so that, once slanted, it
    sits centred on its advance (its axis leans through the middle)."""
    return advance / 2 - width / 2 - SLANT * (FIGURE_BOTTOM + FIGURE_TOP) / 2


def digit_contours(bars):
    h = BAR / 2
    left = left_edge(DIGIT_ADVANCE, FIGURE_WIDTH) + h
    right = left + FIGURE_WIDTH - BAR
    bottom, middle, top = FIGURE_BOTTOM + h, CELL_MIDDLE, FIGURE_TOP - h
    shapes = {
        "a": horizontal_bar(left, right, top),
        "b": vertical_bar(right, middle, top),
        "c": vertical_bar(right, bottom, middle),
        "d": horizontal_bar(left, right, bottom),
        "e": vertical_bar(left, bottom, middle),
        "f": vertical_bar(left, middle, top),
        "g": horizontal_bar(left, right, middle),
        "h": vertical_bar((left + right) / 2, middle + h, top),
        "i": vertical_bar((left + right) / 2, bottom, middle - h),
    }
    return [shapes[bar] for bar in bars]


# The dots sit in the middle of the upper and lower halves of a digit.
LOWER_DOT = FIGURE_BOTTOM + (BAR + FIGURE_HEIGHT / 2) / 2
UPPER_DOT = FIGURE_BOTTOM + FIGURE_TOP - LOWER_DOT


def dot(centre_y):
    x = left_edge(POINT_ADVANCE, BAR)
    return rectangle(x, centre_y - BAR / 2, x + BAR, centre_y + BAR / 2)


def comma():
    """A short stroke that starts like the point and reaches lower, leaning
    further than the digits."""
    x = left_edge(POINT_ADVANCE, BAR)
    top = LOWER_DOT + BAR / 2 - 120
    bottom = LOWER_DOT - BAR / 2 - 330
    return [(x, top), (x + BAR, top), (x + BAR - 230, bottom), (x - 150, bottom)]


def box():
    """The missing-character glyph: a frame, as an outline and its hole."""
    x = left_edge(BOX_ADVANCE, BOX_WIDTH)
    s = BOX_STROKE
    return (rectangle(x, FIGURE_BOTTOM, x + BOX_WIDTH, FIGURE_TOP),
            rectangle(x + s, FIGURE_BOTTOM + s, x + BOX_WIDTH - s, FIGURE_TOP - s))


def signed_area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def glyph(outlines, holes=()):
    """Slants the contours and draws them with straight lines; outlines run
    clockwise, as TrueType wants, holes the other way."""
    pen = TTGlyphPen(None)
    for points, clockwise in [(p, True) for p in outlines] + [(p, False) for p in holes]:
        points = [(round(x + SLANT * y), round(y)) for x, y in points]
        if (signed_area(points) < 0) != clockwise:
            points.reverse()
        pen.moveTo(points[0])
        for point in points[1:]:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def build():
    frame, hole = box()
    # Glyph 0 is the box that every unmapped character shows; glyph 1 is empty.
    glyphs = {".notdef": glyph([frame], [hole]), ".null": TTGlyphPen(None).glyph()}
    advances = {".notdef": BOX_ADVANCE, ".null": 0}
    for char, bars in DIGIT_BARS.items():
        glyphs[GLYPH_NAMES[char]] = glyph(digit_contours(bars))
        advances[GLYPH_NAMES[char]] = DIGIT_ADVANCE
    glyphs["colon"] = glyph([dot(LOWER_DOT), dot(UPPER_DOT)])
    glyphs["comma"] = glyph([comma()])
    glyphs["period"] = glyph([dot(LOWER_DOT)])
    for name in ("colon", "comma", "period"):
        advances[name] = POINT_ADVANCE
    for char, bars in SIGN_BARS.items():
        glyphs[GLYPH_NAMES[char]] = glyph(digit_contours(bars))
        advances[GLYPH_NAMES[char]] = DIGIT_ADVANCE
    # The space between the time and its marker is as wide as a separator.
    glyphs["space"] = TTGlyphPen(None).glyph()
    advances["space"] = POINT_ADVANCE

    # The glyphs of earlier versions keep their places; the new ones follow.
    order = ([".notdef", ".null"] + [GLYPH_NAMES[c] for c in "0123456789"] + ["colon", "comma", "period"] +
             ["space"] + [GLYPH_NAMES[c] for c in SIGN_BARS])
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.updateHead(created=TIMESTAMP, modified=TIMESTAMP, macStyle=0x0002)  # italic
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)

    # One character map, Windows Unicode; everything else falls to glyph 0.
    cmap = cmap_format_4(4)
    cmap.platformID, cmap.platEncID, cmap.language = 3, 1, 0
    cmap.cmap = {ord(c): name for c, name in GLYPH_NAMES.items()}
    fb.setupCharacterMap({})
    fb.font["cmap"].tables = [cmap]

    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({name: (advances[name], glyphs[name].xMin if glyphs[name].numberOfContours else 0)
                               for name in order})
    fb.setupHorizontalHeader(ascent=ASCENDER, descent=DESCENDER, lineGap=0,
                             caretSlopeRise=1000, caretSlopeRun=round(1000 * SLANT))
    fb.setupNameTable({
        "familyName": "QOLT Digital",
        "styleName": "Regular",
        "uniqueFontIdentifier": "QOLT Digital Regular 1.0",
        "fullName": "QOLT Digital",
        "version": "Version 1.0",
        "psName": "QOLTDigital",
    }, mac=False)
    fb.setupOS2(
        usWeightClass=400,
        fsType=0,
        fsSelection=0x0001,  # italic
        achVendID="QOLT",
        yStrikeoutSize=BAR, yStrikeoutPosition=round(CELL_MIDDLE),
        sTypoAscender=ASCENDER, sTypoDescender=DESCENDER, sTypoLineGap=0,
        usWinAscent=ASCENDER, usWinDescent=-DESCENDER,
        ulUnicodeRange1=1,   # Basic Latin
        ulCodePageRange1=1,  # Latin 1
        usFirstCharIndex=ord(" "), usLastCharIndex=ord("p"),
        sCapHeight=FIGURE_TOP, sxHeight=FIGURE_TOP,
        usDefaultChar=0, usBreakChar=ord(" "),
    )
    fb.setupPost(keepGlyphNames=True, italicAngle=-round(math.degrees(math.atan(SLANT)), 2),
                 underlinePosition=-300, underlineThickness=BAR)
    out = io.BytesIO()
    fb.save(out)
    return out.getvalue()


if __name__ == "__main__":
    generated.run("resources/qolt_digital.ttf", build, __doc__)
